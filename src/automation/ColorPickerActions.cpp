// Debug actions for automation scripts that reach the free colour picker where no colour button
// is shown:
//   "color-picker-open Alphabet|TextBox"  opens the free colour picker for the last letter or
//                                         text box of the background shown (the editing one
//                                         while editing, else the studio's)

#include <string>
#include <vector>

#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "data/BackgroundType.h"
#include "editor_ui/UniColorPicker.h"

namespace {

bool ColorPickerOpen(const std::vector<std::string>& args, std::string& error) {
    ScriptArgs in(args, error);
    size_t kind = 0;
    if (!in.Count(1, 1, "color-picker-open takes Alphabet or TextBox") ||
        !in.ReadChoice(0,
                       {BackgroundTypeNames[int(BackgroundType::Alphabet)],
                        BackgroundTypeNames[int(BackgroundType::TextBox)]},
                       kind))
        return false;
    UniColorPicker* picker = UniColorPicker::Instance();
    if (!picker) return in.Fail("the main scene has no free colour picker");
    picker->Open(kind == 0 ? BackgroundType::Alphabet : BackgroundType::TextBox);
    return true;
}

const bool registered = [] {
    DebugActions::Register("color-picker-open", ColorPickerOpen);
    return true;
}();

}  // namespace
