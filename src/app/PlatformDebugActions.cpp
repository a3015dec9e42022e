// Debug actions for automation scripts that try the widgets and device services:
//   "show-node NAME 0|1"        shows or hides the first node of that name (hidden ones too)
//   "set-sound-option 0|1"      sets the saved "sound" option, as the options popup would
//   "open-waiting-cover"        opens the waiting cover popup
//   "clear-log"                 forgets the kept log lines, so that later counts start at 0

#include "app/WaitingCover.h"
#include "core/DebugActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "persistence/SaveData.h"

namespace {

// Reads "0" or "1".
bool ReadSwitch(const std::string& text, bool& out) {
    // Any other text, such as "true" or "01", is refused and leaves `out` as it was.
    if (text != "0" && text != "1") return false;
    out = text == "1";
    return true;
}

// Initialising this constant runs the lambda, which registers the actions as a side effect, so no
// explicit call is needed. Each handler checks its arguments before it changes anything, and fills
// `error` whenever it returns false.
const bool platformActionsRegistered = [] {
    DebugActions::Register(
        "show-node", [](const std::vector<std::string>& args, std::string& error) {
            bool shown = false;
            // The size test must stay first: it keeps args[1] from being read when fewer than two
            // arguments were given.
            if (args.size() != 2 || !ReadSwitch(args[1], shown)) {
                error = "show-node takes a node name and 0 or 1";
                return false;
            }
            // Hidden nodes have to be found too, or a node hidden with 0 could not be shown again
            // with 1.
            engine::Node* node = engine::World::Instance().FindNode(args[0], true);
            if (!node) {
                error = "no node named '" + args[0] + "'";
                return false;
            }
            node->SetActive(shown);
            return true;
        });
    DebugActions::Register("set-sound-option",
                           [](const std::vector<std::string>& args, std::string& error) {
                               bool sound = false;
                               if (args.size() != 1 || !ReadSwitch(args[0], sound)) {
                                   error = "set-sound-option takes 0 or 1";
                                   return false;
                               }
                               // Instance can return null, so the option is changed only after the
                               // check.
                               SaveData* saveData = SaveData::Instance();
                               if (!saveData) {
                                   error = "no save data while the app quits";
                                   return false;
                               }
                               saveData->option.sound = sound;
                               saveData->SaveOptions();
                               return true;
                           });
    DebugActions::Register(
        "open-waiting-cover", [](const std::vector<std::string>& args, std::string& error) {
            // A null cover stands for two failures, unexpected arguments and no registered cover;
            // args.empty() tells them apart when the message is chosen.
            WaitingCover* cover = args.empty() ? WaitingCover::Instance() : nullptr;
            if (!cover) {
                error = args.empty() ? "the main scene has no waiting cover"
                                     : "open-waiting-cover takes no arguments";
                return false;
            }
            // This is the ordinary Popup opening, so the cover goes onto the popup stack and
            // counts as an open popup for the back key.
            cover->Open();
            return true;
        });
    DebugActions::Register("clear-log",
                           [](const std::vector<std::string>& args, std::string& error) {
                               if (!args.empty()) {
                                   error = "clear-log takes no arguments";
                                   return false;
                               }
                               engine::Log::Clear();
                               return true;
                           });
    return true;
}();

}  // namespace
