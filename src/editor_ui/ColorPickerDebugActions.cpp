// Debug actions for automation scripts that reach the free colour picker where no colour button
// is shown:
//   "color-picker-open Alphabet|TextBox"  opens the free colour picker for the last letter or
//                                         text box of the background shown (the editing one
//                                         while editing, else the studio's)

#include <string>
#include <vector>

#include "core/DebugActions.h"
#include "data/BackgroundType.h"
#include "editor_ui/UniColorPicker.h"

namespace {

bool ColorPickerOpen(const std::vector<std::string>& args, std::string& error) {
    const bool known =
        args.size() == 1 && (args[0] == BackgroundTypeNames[int(BackgroundType::Alphabet)] ||
                             args[0] == BackgroundTypeNames[int(BackgroundType::TextBox)]);
    if (!known) {
        error = "color-picker-open takes Alphabet or TextBox";
        return false;
    }
    UniColorPicker* picker = UniColorPicker::Instance();
    if (!picker) {
        error = "the main scene has no free colour picker";
        return false;
    }
    picker->Open(args[0] == BackgroundTypeNames[int(BackgroundType::Alphabet)]
                     ? BackgroundType::Alphabet
                     : BackgroundType::TextBox);
    return true;
}

const bool registered = [] {
    DebugActions::Register("color-picker-open", ColorPickerOpen);
    return true;
}();

}  // namespace
