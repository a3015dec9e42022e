// Debug actions for automation scripts that write the preference store behind the game's back:
//   "set-pref KEY VALUE"   stores VALUE under KEY and flushes: a whole number as an integer,
//                          anything else as the text after KEY exactly as written (quotes kept,
//                          so JSON records and sets can be given). The save data of this run
//                          keeps what it read; the next "restart" reads the new value. The run
//                          writes the key again only when the game itself changes that value.

#include <charconv>
#include <string>

#include "automation/DebugActions.h"
#include "engine/services/PrefStore.h"
#include "engine/services/Services.h"

namespace {

bool SetPref(const std::string& text, std::string& error) {
    const size_t keyEnd = text.find_first_of(" \t");
    const size_t valueStart =
        keyEnd == std::string::npos ? std::string::npos : text.find_first_not_of(" \t", keyEnd);
    if (valueStart == std::string::npos) {
        error = "set-pref takes a key and a value";
        return false;
    }
    const std::string key = text.substr(0, keyEnd);
    const std::string value = text.substr(valueStart);
    engine::PrefStore& prefs = engine::Services::Get().Prefs();
    int number = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec == std::errc() && end == value.data() + value.size())
        prefs.SetInt(key, number);
    else
        prefs.SetString(key, value);
    if (prefs.Flush()) return true;
    error = "set-pref: the preference store could not be written";
    return false;
}

const bool registered = [] {
    DebugActions::RegisterText("set-pref", SetPref);
    return true;
}();

}  // namespace
