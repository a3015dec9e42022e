#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// The app's phrases in every language it speaks, read from one comma-separated table:
//   Key,English,Korean,Russian
//   Text/GotIt,Got it!,획득!,Получено!
// Cells may be quoted ("a, b" and "two\nlines"; "" is one quote). A phrase may hold tokens
// written as {Name}: GetPhrase replaces each with the value given to SetToken(Name, value);
// tokens without a value stay as written. A key without a phrase in the current language reads
// as the key itself, with one warning per key and language (until the next Load).
class Localization {
  public:
    // The language used until another is chosen.
    static constexpr const char* DefaultLanguage = "English";

    // Replaces the phrase table with the one in `text`. A broken line is logged with its line
    // number and skipped; a table without a "Key" header is refused (the old one stays).
    // Listeners of the change event are told, since shown texts may change. Returns whether
    // the table was taken.
    bool Load(std::string_view text);
    // The phrase for `key` in the current language with its tokens replaced, or `key` itself.
    std::string GetPhrase(std::string_view key);
    // True when `key` has a phrase in the current language.
    bool HasPhrase(std::string_view key) const;
    // Gives token {name} the value `value` for later lookups.
    void SetToken(std::string_view name, std::string_view value);
    // Forgets every token value.
    void ClearTokens();

    // The current language: "English", "Korean" or "Russian" (or another column of the table).
    std::string CurrentLanguage() const;
    // The languages of the loaded table (the three known ones before a table is loaded).
    std::vector<std::string> Languages() const;
    // Chooses a language by name (any case) or locale code ("ko_KR.UTF-8"); an empty name picks
    // the device language. An unknown name is logged and changes nothing. Listeners are told
    // when the language really changes. Returns whether the name was understood.
    bool SetLanguage(std::string_view name);
    // Chooses the device language (see DeviceLanguage).
    void SetLanguageToDevice();
    // The device language: the override set by --lang, else the locale of LC_ALL, LC_MESSAGES
    // or LANG (the first one set): ko* gives Korean, ru* Russian, anything else English.
    std::string DeviceLanguage() const;
    // Sets (or, with an empty name, clears) the device language override.
    void SetDeviceLanguageOverride(std::string_view nameOrLocale);
    // The language a locale code or language name stands for.
    static std::string LanguageForLocale(std::string_view locale);

    // Registers a listener for changes of the language or the table; it gets the language.
    // Returns the token that removes it.
    int SubscribeLanguageChanged(std::function<void(const std::string& language)> listener);
    // Removes the listener registered under `token`.
    void UnsubscribeLanguageChanged(int token);

    // The font file for `language`: Quicksand for English, NanumSquareRound for Korean, Noto Sans
    // for Russian, in their regular or bold cut. A missing file is logged once and DejaVu Sans is
    // used instead; empty when that is missing too.
    std::filesystem::path FontPathFor(std::string_view language, bool bold = false);
    // The fonts a text tries glyph by glyph for what the current language's font lacks: the
    // other languages' fonts, DejaVu Sans and the Noto symbol fonts, those that are there.
    std::vector<std::filesystem::path> FallbackFontPaths(bool bold = false);
    // The folder holding the font families (default /usr/share/fonts/truetype).
    void SetFontFolder(std::filesystem::path folder);

  private:
    // The language a name or locale code stands for, if any (lock held).
    std::optional<std::string> KnownLanguage(std::string_view nameOrLocale) const;
    // The non-empty phrase for `key` in the current language (lock held).
    const std::string* FindPhrase(std::string_view key) const;
    // `phrase` with every {Name} that has a value replaced (lock held).
    std::string ReplaceTokens(std::string_view phrase) const;
    // Calls the change listeners with the current language (lock not held).
    void NotifyChanged();
    // Switches to `language` and tells the listeners; false when it already was current.
    bool ChangeLanguage(std::string language);

    mutable std::mutex mutex;
    std::vector<std::string> languages{"English", "Korean", "Russian"};
    std::unordered_map<std::string, std::vector<std::string>> phrases;
    std::string language = DefaultLanguage;
    std::string deviceOverride;
    std::map<std::string, std::string, std::less<>> tokens;
    // Language and key (separated by a line break) of every missing phrase already logged.
    std::set<std::string, std::less<>> warnedKeys;
    std::set<std::filesystem::path> warnedFonts;
    std::map<int, std::function<void(const std::string&)>> listeners;
    int nextToken = 1;
    std::filesystem::path fontFolder = "/usr/share/fonts/truetype";
};

}  // namespace engine
