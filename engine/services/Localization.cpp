/*
 * Turns phrase keys into text in the current language and picks the font files to draw it with.
 * Load parses a CSV table into one row of phrases per key, with the languages as columns; lookups
 * find the column by language name and then fill in {token} values. A new table or a changed
 * language is announced to the subscribed listeners. One mutex guards the shared state; it is not
 * recursive, so helpers that take no lock rely on their caller holding it, and listeners are
 * called after it is released.
 */
#include "engine/services/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/services/CsvReader.h"

namespace engine {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast matters: tolower is undefined for negative char values, which bytes of UTF-8 text
    // can be.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// True for texts shaped like a locale code: two or three letters, then nothing or one of
// "_-.@" ("ko", "ru_RU.UTF-8", "en-GB").
bool LooksLikeLocale(std::string_view text) {
    std::size_t letters = 0;
    while (letters < text.size() && std::isalpha(static_cast<unsigned char>(text[letters])))
        ++letters;
    // "ko_KR" has two letters and then "_", so it passes; "Korean" has six and "C" one, so both
    // fail.
    if (letters < 2 || letters > 3) return false;
    return letters == text.size() ||
           std::string_view("_-.@").find(text[letters]) != std::string_view::npos;
}

// The font files of one language: regular and bold, below the font folder.
struct FontPair {
    const char* regular;
    const char* bold;
};

// Languages without fonts of their own share the Latin pair.
FontPair FontsOf(std::string_view language) {
    if (language == "Korean") return {"nanum/NanumSquareRoundR.ttf", "nanum/NanumSquareRoundB.ttf"};
    if (language == "Russian") return {"noto/NotoSans-Regular.ttf", "noto/NotoSans-Bold.ttf"};
    return {"quicksand/Quicksand-Medium.ttf", "quicksand/Quicksand-Bold.ttf"};
}

constexpr FontPair FallbackFonts = {"dejavu/DejaVuSans.ttf", "dejavu/DejaVuSans-Bold.ttf"};

}  // namespace

bool Localization::Load(std::string_view text) {
    auto csv = CsvReader::Read(text);
    for (const auto& error : csv.errors)
        Log::ErrorF("Localization: line {}: {}; line skipped", error.line, error.message);
    // Two cells are the least that make a usable table: the key column and one language.
    if (csv.records.empty() || csv.records.front().cells.size() < 2 ||
        Trim(csv.records.front().cells.front()) != "Key") {
        Log::Error("Localization: the phrase table has no \"Key,<language>...\" header; ignored");
        return false;
    }
    const auto& header = csv.records.front().cells;
    std::vector<std::string> columns;
    for (std::size_t i = 1; i < header.size(); ++i) {
        std::string name(Trim(header[i]));
        // Lookups find a column by its name, so an empty or repeated name would leave a column
        // that cannot be told apart. Returning here keeps the table loaded earlier, as nothing has
        // been stored yet.
        if (name.empty() || std::find(columns.begin(), columns.end(), name) != columns.end()) {
            Log::ErrorF(
                "Localization: line {}: language column \"{}\" is empty or repeated; "
                "phrase table ignored",
                csv.records.front().line, name);
            return false;
        }
        columns.push_back(std::move(name));
    }
    std::unordered_map<std::string, std::vector<std::string>> table;
    for (std::size_t r = 1; r < csv.records.size(); ++r) {
        auto& record = csv.records[r];
        // Keeps the invariant that each row has one phrase per language, which FindPhrase relies
        // on when it indexes without a check. With the header "Key,English,Korean" a record needs
        // three cells and leaves a row of two.
        if (record.cells.size() != header.size()) {
            Log::ErrorF("Localization: line {}: {} cells where the header has {}; line skipped",
                        record.line, record.cells.size(), header.size());
            continue;
        }
        std::string key(Trim(record.cells.front()));
        if (key.empty()) {
            Log::ErrorF("Localization: line {}: empty key; line skipped", record.line);
            continue;
        }
        std::vector<std::string> row(std::make_move_iterator(record.cells.begin() + 1),
                                     std::make_move_iterator(record.cells.end()));
        if (!table.insert_or_assign(key, std::move(row)).second)
            Log::WarningF("Localization: line {}: key \"{}\" repeated; the later phrases are used",
                          record.line, key);
    }
    {
        std::lock_guard lock(mutex);
        languages = std::move(columns);
        phrases = std::move(table);
        // Phrases missing from the new table are to be warned about afresh.
        warnedKeys.clear();
    }
    // Runs after the lock is released, since NotifyChanged takes it again. Listeners are told even
    // though the language is the same, because the phrases may differ.
    NotifyChanged();
    return true;
}

// Call with the mutex held, and use the pointer only while it is: Load replaces the table it
// points into. An empty cell counts as a missing phrase.
const std::string* Localization::FindPhrase(std::string_view key) const {
    auto column = std::find(languages.begin(), languages.end(), language);
    if (column == languages.end()) return nullptr;
    auto row = phrases.find(std::string(key));
    if (row == phrases.end()) return nullptr;
    const std::string& phrase = row->second[column - languages.begin()];
    return phrase.empty() ? nullptr : &phrase;
}

// A missing phrase shows as its key, without token replacement, so the gap is visible on screen.
std::string Localization::GetPhrase(std::string_view key) {
    std::lock_guard lock(mutex);
    if (const std::string* phrase = FindPhrase(key)) return ReplaceTokens(*phrase);
    // Language and key together form the entry, so each missing phrase is logged once per language
    // rather than at each lookup.
    if (warnedKeys.insert(language + '\n' + std::string(key)).second)
        Log::WarningF("Localization: no {} phrase for \"{}\"", language, key);
    return std::string(key);
}

bool Localization::HasPhrase(std::string_view key) const {
    std::lock_guard lock(mutex);
    return FindPhrase(key) != nullptr;
}

// Takes no lock itself, as GetPhrase calls it with the mutex held. With Name set to "Ann", "Hi
// {Name}!" has its braces at 3 and 8: "Hi " is copied, "Ann" added, and the scan goes on at 9,
// giving "Hi Ann!". Inserted values are not scanned again, so braces inside a value stay as they
// are.
std::string Localization::ReplaceTokens(std::string_view phrase) const {
    std::string out;
    out.reserve(phrase.size());
    std::size_t pos = 0;
    while (pos < phrase.size()) {
        std::size_t open = phrase.find('{', pos);
        std::size_t close = open == std::string_view::npos ? open : phrase.find('}', open + 1);
        // Without a complete pair of braces ahead, the rest is copied unchanged after the loop.
        if (close == std::string_view::npos) break;
        out.append(phrase.substr(pos, open - pos));
        auto token = tokens.find(phrase.substr(open + 1, close - open - 1));
        if (token != tokens.end()) {
            out += token->second;
            pos = close + 1;
        } else {
            // Not a token with a value: keep the brace and look again from the next character,
            // so "{{Name}" still finds {Name}.
            out += '{';
            pos = open + 1;
        }
    }
    out.append(phrase.substr(std::min(pos, phrase.size())));
    return out;
}

void Localization::SetToken(std::string_view name, std::string_view value) {
    std::lock_guard lock(mutex);
    tokens.insert_or_assign(std::string(name), std::string(value));
}

void Localization::ClearTokens() {
    std::lock_guard lock(mutex);
    tokens.clear();
}

std::string Localization::CurrentLanguage() const {
    std::lock_guard lock(mutex);
    return language;
}

std::vector<std::string> Localization::Languages() const {
    std::lock_guard lock(mutex);
    return languages;
}

// Only the first two letters count: "ru_RU.UTF-8" gives Russian, while "fr_FR" and "C" give
// English.
std::string Localization::LanguageForLocale(std::string_view locale) {
    std::string lower = Lower(Trim(locale));
    if (lower.starts_with("ko")) return "Korean";
    if (lower.starts_with("ru")) return "Russian";
    return "English";
}

// Call with the mutex held. Table columns come first and are returned in the table's own spelling,
// because FindPhrase compares names exactly. The built-in names work before a table is loaded. So
// " korean " gives "Korean", "de_DE" is taken as a locale and gives "English", and "Klingon" gives
// nothing.
std::optional<std::string> Localization::KnownLanguage(std::string_view nameOrLocale) const {
    std::string_view name = Trim(nameOrLocale);
    std::string lower = Lower(name);
    for (const auto& candidate : languages)
        if (Lower(candidate) == lower) return candidate;
    for (const char* candidate : {"English", "Korean", "Russian"})
        if (Lower(candidate) == lower) return candidate;
    if (LooksLikeLocale(name)) return LanguageForLocale(name);
    return std::nullopt;
}

bool Localization::SetLanguage(std::string_view name) {
    if (Trim(name).empty()) {
        SetLanguageToDevice();
        return true;
    }
    std::optional<std::string> known;
    {
        // The lock ends with this block, as CurrentLanguage and ChangeLanguage below take it
        // themselves.
        std::lock_guard lock(mutex);
        known = KnownLanguage(name);
    }
    if (!known) {
        Log::WarningF("Localization: unknown language \"{}\"; staying with {}", name,
                      CurrentLanguage());
        return false;
    }
    ChangeLanguage(std::move(*known));
    return true;
}

void Localization::SetLanguageToDevice() {
    ChangeLanguage(DeviceLanguage());
}

// Returns false and tells nobody when the language is already current, so a listener that sets the
// same language again does not start an endless round.
bool Localization::ChangeLanguage(std::string newLanguage) {
    {
        std::lock_guard lock(mutex);
        if (language == newLanguage) return false;
        language = std::move(newLanguage);
    }
    NotifyChanged();
    return true;
}

std::string Localization::DeviceLanguage() const {
    {
        std::lock_guard lock(mutex);
        if (!deviceOverride.empty())
            return KnownLanguage(deviceOverride).value_or(LanguageForLocale(deviceOverride));
    }
    // The usual POSIX precedence. The first variable that is set and not empty decides, so
    // LC_ALL=C gives English even when LANG is ko_KR.UTF-8.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return LanguageForLocale(value);
    }
    return DefaultLanguage;
}

void Localization::SetDeviceLanguageOverride(std::string_view nameOrLocale) {
    std::lock_guard lock(mutex);
    deviceOverride = std::string(Trim(nameOrLocale));
}

int Localization::SubscribeLanguageChanged(
    std::function<void(const std::string& language)> listener) {
    std::lock_guard lock(mutex);
    int token = nextToken++;
    // An empty listener still gets a token but is not stored; unsubscribing that token does
    // nothing.
    if (listener) listeners.emplace(token, std::move(listener));
    return token;
}

void Localization::UnsubscribeLanguageChanged(int token) {
    std::lock_guard lock(mutex);
    listeners.erase(token);
}

// Works on a copy of the listeners and calls them unlocked, so they may look up phrases, subscribe
// or unsubscribe. One added during the round is not called in it.
void Localization::NotifyChanged() {
    std::vector<std::pair<int, std::function<void(const std::string&)>>> current;
    std::string now;
    {
        std::lock_guard lock(mutex);
        current.assign(listeners.begin(), listeners.end());
        now = language;
    }
    for (auto& [token, listener] : current) {
        // A listener removed by an earlier one in this round is not called.
        bool stillThere;
        {
            std::lock_guard lock(mutex);
            stillThere = listeners.contains(token);
        }
        if (stillThere) listener(now);
    }
}

// Tries the language's own font, then the fallback of the same weight; an empty path means that
// neither file exists.
std::filesystem::path Localization::FontPathFor(std::string_view forLanguage, bool bold) {
    std::lock_guard lock(mutex);
    FontPair wanted = FontsOf(forLanguage);
    std::filesystem::path path = fontFolder / (bold ? wanted.bold : wanted.regular);
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
    std::filesystem::path fallback =
        fontFolder / (bold ? FallbackFonts.bold : FallbackFonts.regular);
    bool haveFallback = std::filesystem::is_regular_file(fallback, error);
    // Logged once per wanted path until the font folder is set again.
    if (warnedFonts.insert(path).second) {
        if (haveFallback)
            Log::WarningF("Localization: font {} is missing; using {}", path.string(),
                          fallback.string());
        else
            Log::ErrorF("Localization: font {} and the fallback {} are missing", path.string(),
                        fallback.string());
    }
    return haveFallback ? fallback : std::filesystem::path();
}

// The order is the preference: language fonts, the general fallback, then symbols, which have one
// weight for both values of bold. Files that do not exist are left out, so the list may be empty.
std::vector<std::filesystem::path> Localization::FallbackFontPaths(bool bold) {
    static constexpr const char* Symbols[] = {"noto/NotoSansSymbols2-Regular.ttf",
                                              "noto/NotoSansSymbols-Regular.ttf"};
    std::lock_guard lock(mutex);
    std::vector<std::filesystem::path> candidates;
    for (std::string_view language : {"English", "Korean", "Russian"}) {
        const FontPair pair = FontsOf(language);
        candidates.push_back(fontFolder / (bold ? pair.bold : pair.regular));
    }
    candidates.push_back(fontFolder / (bold ? FallbackFonts.bold : FallbackFonts.regular));
    for (const char* symbols : Symbols) candidates.push_back(fontFolder / symbols);
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    for (const auto& path : candidates)
        if (std::filesystem::is_regular_file(path, error)) paths.push_back(path);
    return paths;
}

void Localization::SetFontFolder(std::filesystem::path folder) {
    std::lock_guard lock(mutex);
    fontFolder = std::move(folder);
    warnedFonts.clear();
}

}  // namespace engine
