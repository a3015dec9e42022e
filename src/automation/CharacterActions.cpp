// Debug actions for automation scripts that dress the editing character of the main scene:
//   "character-edit"                     character editing mode with a fresh character, as the
//                                        new-character button would
//   "character-exit-edit"                back to the studio, as leaving the editor would
//   "character-reset"                    undresses the editing character
//   "character-wear PARTID [COLORID]"    a tap on the part's catalogue item: puts the part on in
//                                        its painted colours or in that colour variation (a
//                                        second tap in the same colour takes it off again)
//   "character-hair MAINHEX [SUBHEX]"    both hair colours, or the main one only
//   "character-skin INDEX"               the skin colour of skin preset INDEX
//   "character-load-sample"              loads the sample character that the tutorial stores
//   "character-reload"                   turns the character into its saved record and loads
//                                        that record again, as a stored slot would be opened

#include <string>
#include <vector>

#include "app/MainScene.h"
#include "automation/ActionTargets.h"
#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "character/Character.h"
#include "character/ColorPreset.h"
#include "character/SampleCharacter.h"
#include "data/PartsData.h"
#include "persistence/SaveDataCharacter.h"

namespace {

using Args = std::vector<std::string>;

// The editing character when the action `name` was given no arguments, else null with the
// reason in `error`.
Character* BareCall(const char* name, const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    return in.None(name) ? ActionTargets::EditingCharacter(error) : nullptr;
}

bool Edit(const Args& args, std::string& error) {
    if (!BareCall("character-edit", args, error)) return false;
    MainScene::Instance()->EditCharacter(0, nullptr);
    return true;
}

bool ExitEdit(const Args& args, std::string& error) {
    if (!BareCall("character-exit-edit", args, error)) return false;
    MainScene::Instance()->LeaveEditor();
    return true;
}

bool Reset(const Args& args, std::string& error) {
    Character* character = BareCall("character-reset", args, error);
    if (!character) return false;
    character->ResetAllParts();
    return true;
}

bool Wear(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.Count(1, 2, "character-wear takes a part id and an optional colour variation id"))
        return false;
    Character* character = ActionTargets::EditingCharacter(error);
    const PartsData* part = character ? ActionTargets::Part(in, 0) : nullptr;
    int32_t colorId = 0;
    if (!part || !ActionTargets::ColorVariation(in, 1, *part, colorId)) return false;
    if (!character->GetPartItem(part->PartType))
        return in.Fail("the character has no slot for part " + in[0]);
    character->ChangePartsItem(part->PartType, *part, colorId);
    return true;
}

bool Hair(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    engine::Color main, sub;
    if (!in.Count(1, 2, "character-hair takes one or two colours as RRGGBB") ||
        !in.ReadColor(0, main) || (in.Has(1) && !in.ReadColor(1, sub)))
        return false;
    Character* character = ActionTargets::EditingCharacter(error);
    if (!character) return false;
    if (in.Has(1))
        character->ChangeHairColor(main, sub);
    else
        character->ChangeHairColor(main);
    return true;
}

bool Skin(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    const std::string usage = "character-skin takes a skin preset index below " +
                              std::to_string(ColorPreset::BodyColors.size());
    int32_t index = 0;
    if (!in.Count(1, 1, usage) || !in.ReadId(0, index)) return false;
    if (index >= static_cast<int32_t>(ColorPreset::BodyColors.size())) return in.Fail(usage);
    Character* character = ActionTargets::EditingCharacter(error);
    if (!character) return false;
    character->ChangeBodyColor(ColorPreset::BodyColors[index]);
    return true;
}

bool LoadSample(const Args& args, std::string& error) {
    Character* character = BareCall("character-load-sample", args, error);
    if (!character) return false;
    character->Load(SampleCharacter::Record());
    return true;
}

bool Reload(const Args& args, std::string& error) {
    Character* character = BareCall("character-reload", args, error);
    if (!character) return false;
    character->Load(character->GetSaveData());
    return true;
}

const bool registered = [] {
    DebugActions::Register("character-edit", Edit);
    DebugActions::Register("character-exit-edit", ExitEdit);
    DebugActions::Register("character-reset", Reset);
    DebugActions::Register("character-wear", Wear);
    DebugActions::Register("character-hair", Hair);
    DebugActions::Register("character-skin", Skin);
    DebugActions::Register("character-load-sample", LoadSample);
    DebugActions::Register("character-reload", Reload);
    return true;
}();

}  // namespace
