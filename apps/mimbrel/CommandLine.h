#pragma once

#include <optional>
#include <string>
#include <vector>

// The app's command line, parsed.
struct CommandLine {
    bool headless = false;
    bool showHelp = false;
    bool showVersion = false;
    bool showScriptHelp = false;
    std::string dataDir, cacheDir, picturesDir, contentDir;
    int width = 1920, height = 1080;
    // --size was given: a window starts at that size instead of the remembered one.
    bool sizeGiven = false;
    std::optional<int> memoryMb;
    std::string lang;
    std::string platform = "desktop";
    std::string now;
    std::optional<unsigned> seed;
    std::string cloudDir, cloudUrl, cloudCredentials;
    std::optional<bool> cloudSignedIn, cloudConnected, adsFill, adsConsentRegion;
    std::string safeArea;
    std::string script;
    // Where a restarted script run picks up again: the step of ScriptRunner::Run (internal).
    int scriptStartStep = 1;
    int scriptFailures = 0;
    // The help text, filled by Parse.
    std::string helpText;
    // What was wrong with the command line, empty when it parsed.
    std::string error;
    // The arguments as given, for a restart of the process.
    std::vector<std::string> rawArguments;

    // The smallest and largest screen side --size accepts, in pixels.
    static constexpr int MinScreenSide = 160;
    static constexpr int MaxScreenSide = 8192;

    // Parses argv; on a bad argument `error` says what is wrong.
    static CommandLine Parse(int argc, char** argv);
    // Whether a --lang value names one of `languages` (any case) or a locale of one of them
    // ("ko_KR.UTF-8" for Korean); anything else falls back to English.
    static bool NamesLanguage(const std::string& lang, const std::vector<std::string>& languages);
};
