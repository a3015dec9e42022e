/*
 * Turns the process arguments into a CommandLine record and judges whether a language value is one
 * the game knows. Parse declares the options to cxxopts and then copies the values over in order,
 * with problems reported through `error` instead of exceptions. A caller has to look at `error`
 * before using the record, because a stop half-way leaves the later fields at their defaults.
 * Parse stores the language unchecked; NamesLanguage tests it against a list the caller supplies.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cxxopts.hpp>
#include <regex>

#include "engine/services/Localization.h"

namespace {

// An absent option and a bad value both give nullopt; the bad value also sets `error`. Otherwise
// `error` is left alone, so several calls can share one string, and after two bad switches the
// later message stands.
std::optional<bool> ParseSwitch(const cxxopts::ParseResult& r, const char* name,
                                std::string& error) {
    if (!r.count(name)) return std::nullopt;
    const std::string v = r[name].as<std::string>();
    if (v == "0") return false;
    if (v == "1") return true;
    error = std::string("--") + name + " takes 0 or 1, not '" + v + "'";
    return std::nullopt;
}

// Reads "WxH" within the screen sides the app can draw; false with `error` saying which form or
// limit the text breaks.
bool ParseSize(const std::string& text, int& width, int& height, std::string& error) {
    std::smatch m;
    // Nine digits at most keep std::stoi in range: 999999999 still fits a 32-bit int, so a long
    // number is refused by the pattern instead of throwing.
    static const std::regex sizeRe("([0-9]{1,9})x([0-9]{1,9})");
    if (!std::regex_match(text, m, sizeRe)) {
        error = "--size takes WxH, for example 1920x1080, not '" + text + "'";
        return false;
    }
    const int sides[2] = {std::stoi(m[1]), std::stoi(m[2])};
    const char* names[2] = {"width", "height"};
    // The first side out of range decides the message. For "100x9000" the width 100 is below 160,
    // so the text says "at least 160" and the height is not looked at.
    for (int i = 0; i < 2; ++i) {
        const bool small = sides[i] < CommandLine::MinScreenSide;
        if (!small && sides[i] <= CommandLine::MaxScreenSide) continue;
        error = "--size " + text + ": the " + names[i] + " must be " +
                (small ? "at least " + std::to_string(CommandLine::MinScreenSide)
                       : "at most " + std::to_string(CommandLine::MaxScreenSide)) +
                " pixels";
        return false;
    }
    // Both sides have passed by now; a refused size leaves the caller's width and height as they
    // were.
    width = sides[0];
    height = sides[1];
    return true;
}

}  // namespace

CommandLine CommandLine::Parse(int argc, char** argv) {
    CommandLine c;
    // Copied before parsing, without the program name in argv[0], so the list is complete even
    // when parsing stops early.
    for (int i = 1; i < argc; ++i) c.rawArguments.emplace_back(argv[i]);
    cxxopts::Options options("mimbrel",
                             "Dress paper-doll characters and compose illustrated scenes.");
    // clang-format off
    options.add_options()
        ("headless", "Run without a window (offscreen video, dummy audio, 1/60 s per frame)")
        ("data-dir", "Private writable data folder", cxxopts::value<std::string>(), "DIR")
        ("cache-dir", "Temporary cache folder", cxxopts::value<std::string>(), "DIR")
        ("pictures-dir", "Album folder for saved pictures", cxxopts::value<std::string>(), "DIR")
        ("content-dir", "Folder holding the asset packages", cxxopts::value<std::string>(), "DIR")
        ("size", "Logical screen size (headless); in a window, its starting size", cxxopts::value<std::string>()->default_value("1920x1080"), "WxH")
        ("memory-mb", "Reported system memory in MB", cxxopts::value<int>(), "N")
        ("lang", "Device language (English, Korean, Russian or a locale such as ko_KR)", cxxopts::value<std::string>(), "NAME")
        ("platform", "Platform behaviour: android, ios or desktop", cxxopts::value<std::string>()->default_value("desktop"), "NAME")
        ("now", "Local clock start, \"YYYY-MM-DD HH:MM:SS\"", cxxopts::value<std::string>(), "TIME")
        ("seed", "Seed of the random generator", cxxopts::value<unsigned>(), "N")
        ("cloud-dir", "Folder of the cloud-save service", cxxopts::value<std::string>(), "DIR")
        ("cloud-url", "Address of a WebDAV document for the cloud save (https)", cxxopts::value<std::string>(), "URL")
        ("cloud-credentials", "File with the WebDAV user and password, readable by its owner only", cxxopts::value<std::string>(), "FILE")
        ("cloud-signed-in", "Cloud sign-in state", cxxopts::value<std::string>(), "0|1")
        ("cloud-connected", "Cloud connection state", cxxopts::value<std::string>(), "0|1")
        ("ads-fill", "Whether advertisements fill", cxxopts::value<std::string>(), "0|1")
        ("ads-consent-region", "Whether the user lives where advertising consent is asked", cxxopts::value<std::string>(), "0|1")
        ("safe-area", "Safe area inset in pixels: LEFT,RIGHT,TOP,BOTTOM", cxxopts::value<std::string>(), "L,R,T,B")
        ("script", "Run an automation script and exit 0 when every expectation held", cxxopts::value<std::string>(), "FILE")
        ("script-help", "Print the commands of automation scripts")
        ("version", "Print the version")
        ("help", "Print this help");
    // Where a restarted script run continues; not part of the help.
    options.add_options("internal")
        ("script-start-step", "", cxxopts::value<int>())
        ("script-failures", "", cxxopts::value<int>());
    // clang-format on
    options.custom_help("[options]");
    // Asking for the unnamed group alone keeps the "internal" options out of the text. It is built
    // before parsing, so it is there after an error as well.
    c.helpText = options.help({""});
    try {
        auto r = options.parse(argc, argv);
        if (!r.unmatched().empty()) {
            c.error = "unexpected argument '" + r.unmatched().front() + "'";
            return c;
        }
        c.headless = r.count("headless") > 0;
        c.showHelp = r.count("help") > 0;
        c.showVersion = r.count("version") > 0;
        c.showScriptHelp = r.count("script-help") > 0;
        if (r.count("data-dir")) c.dataDir = r["data-dir"].as<std::string>();
        if (r.count("cache-dir")) c.cacheDir = r["cache-dir"].as<std::string>();
        if (r.count("pictures-dir")) c.picturesDir = r["pictures-dir"].as<std::string>();
        if (r.count("content-dir")) c.contentDir = r["content-dir"].as<std::string>();
        // The option has a default, so this also runs when --size is absent and then reads
        // 1920x1080. The count on the next line leaves defaults out, which is how the two cases
        // are told apart.
        if (!ParseSize(r["size"].as<std::string>(), c.width, c.height, c.error)) return c;
        c.sizeGiven = r.count("size") > 0;
        if (r.count("memory-mb")) {
            c.memoryMb = r["memory-mb"].as<int>();
            if (*c.memoryMb <= 0) {
                c.error = "--memory-mb takes a positive number";
                return c;
            }
        }
        if (r.count("lang")) c.lang = r["lang"].as<std::string>();
        c.platform = r["platform"].as<std::string>();
        if (c.platform != "android" && c.platform != "ios" && c.platform != "desktop") {
            c.error = "--platform takes android, ios or desktop, not '" + c.platform + "'";
            return c;
        }
        if (r.count("now")) c.now = r["now"].as<std::string>();
        if (r.count("seed")) c.seed = r["seed"].as<unsigned>();
        if (r.count("cloud-dir")) c.cloudDir = r["cloud-dir"].as<std::string>();
        if (r.count("cloud-url")) c.cloudUrl = r["cloud-url"].as<std::string>();
        if (r.count("cloud-credentials"))
            c.cloudCredentials = r["cloud-credentials"].as<std::string>();
        // A bad switch does not end the parse here as a bad size does; the remaining options are
        // still read and `error` carries the message to the caller.
        c.cloudSignedIn = ParseSwitch(r, "cloud-signed-in", c.error);
        c.cloudConnected = ParseSwitch(r, "cloud-connected", c.error);
        c.adsFill = ParseSwitch(r, "ads-fill", c.error);
        c.adsConsentRegion = ParseSwitch(r, "ads-consent-region", c.error);
        if (r.count("safe-area")) c.safeArea = r["safe-area"].as<std::string>();
        if (r.count("script")) c.script = r["script"].as<std::string>();
        if (r.count("script-start-step")) c.scriptStartStep = r["script-start-step"].as<int>();
        if (r.count("script-failures")) c.scriptFailures = r["script-failures"].as<int>();
    } catch (const std::exception& e) {
        // Unknown options, missing values and text that does not convert, such as "--memory-mb
        // abc", arrive here as exceptions. Fields assigned before the throw keep their values.
        c.error = e.what();
    }
    return c;
}

// Plain names are tried first and the locale form second, both in lower case, so "KOREAN" matches
// a listed "Korean".
bool CommandLine::NamesLanguage(const std::string& lang,
                                const std::vector<std::string>& languages) {
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        return text;
    };
    const std::string wanted = lower(lang);
    for (const std::string& language : languages)
        if (lower(language) == wanted) return true;
    // A locale: a two-letter language code, then a region, an encoding or nothing.
    static const std::regex localeRe("([a-z]{2})([_-][a-z]{2,3})?([.@].*)?");
    std::smatch m;
    // The whole text must match. "ko_KR.UTF-8" has become "ko_kr.utf-8" and splits into "ko",
    // "_kr" and ".utf-8"; a word such as "klingon" fails because its third letter fits none of the
    // parts.
    if (!std::regex_match(wanted, m, localeRe)) return false;
    const std::string language = engine::Localization::LanguageForLocale(wanted);
    // The default language can mean that English was asked for or that the locale is unknown. The
    // code "en" settles it: "en_us" is accepted, while another code that ends at the default is
    // not.
    return language != engine::Localization::DefaultLanguage || m[1] == "en";
}
