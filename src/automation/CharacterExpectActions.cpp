// Debug actions for automation scripts that check the editing character of the main scene:
//   "character-expect-worn PARTID [COLORID]"  fails unless the part is shown in that colour
//                                        variation (0 or none: its painted colours), and, in a
//                                        one-part slot, unless the slot shows its picture
//   "character-expect-worn-at PATH PARTID [COLORID]"  the same for the character on the node at
//                                        PATH (a preview figure, the story's NPC)
//   "character-expect-not-worn PARTID"   fails while the part is shown
//   "character-expect-gradient-hair 0|1" fails unless the hair shown takes (1) or does not
//                                        take (0) the two-colour gradient
//   "character-expect-skin RRGGBB"       fails unless the skin colour is that one (to the
//                                        nearest of 255 steps per channel)
//   "character-expect-hair MAINHEX [SUBHEX]"  the same for the main and second hair colour

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "automation/ActionTargets.h"
#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "character/Character.h"
#include "character/Parts.h"
#include "character/SingleParts.h"
#include "data/PartsData.h"
#include "engine/core/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace {

using Args = std::vector<std::string>;

// Checks that a one-part slot shows the picture of `part`: its own or, under a colour
// variation, its "_base" companion.
bool SlotShowsPicture(const Character& character, const PartsData& part, std::string& error) {
    const auto* single = dynamic_cast<const SingleParts*>(character.GetPartItem(part.PartType));
    if (!single) return true;
    const engine::Image* image = single->image.Get();
    const auto& sprite = image ? image->GetSprite() : nullptr;
    const std::string shown = sprite ? sprite->Name() : std::string();
    if (!single->GetNode()->ActiveInHierarchy() ||
        (shown != part.ResourceName && shown != part.ResourceName + Parts::BaseSuffix)) {
        error = "slot " + single->GetNode()->Name() + " shows '" + shown + "', not '" +
                part.ResourceName + "'";
        return false;
    }
    return true;
}

// Checks that `character` wears the part of argument `partArg` in the colour variation of the
// argument after it (none: 0).
bool CheckWorn(Character& character, ScriptArgs& in, size_t partArg, std::string& error) {
    const PartsData* part = ActionTargets::Part(in, partArg);
    int32_t colorId = 0;
    if (!part || !ActionTargets::ColorVariation(in, partArg + 1, *part, colorId)) return false;
    if (!character.IsEquipItem(part->PartType, part->TypeId))
        return in.Fail("part " + in[partArg] + " is not worn");
    const int32_t worn = character.GetEquipItemColorId(part->PartType, part->TypeId);
    if (worn != colorId)
        return in.Fail("part " + in[partArg] + " is worn in colour " + std::to_string(worn) +
                       ", not " + std::to_string(colorId));
    return SlotShowsPicture(character, *part, error);
}

bool ExpectWorn(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.Count(1, 2,
                  "character-expect-worn takes a part id and an optional colour variation id"))
        return false;
    Character* character = ActionTargets::EditingCharacter(error);
    return character && CheckWorn(*character, in, 0, error);
}

bool ExpectWornAt(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.Count(2, 3,
                  "character-expect-worn-at takes a node path, a part id and an optional colour "
                  "variation id"))
        return false;
    engine::Node* node = in.ReadPath(0);
    if (!node) return false;
    Character* character = node->GetComponent<Character>();
    if (!character) return in.Fail("node " + in[0] + " holds no character");
    return CheckWorn(*character, in, 1, error);
}

bool ExpectNotWorn(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.Count(1, 1, "character-expect-not-worn takes a part id")) return false;
    Character* character = ActionTargets::EditingCharacter(error);
    const PartsData* part = character ? ActionTargets::Part(in, 0) : nullptr;
    if (!part) return false;
    if (character->IsEquipItem(part->PartType, part->TypeId))
        return in.Fail("part " + in[0] + " is worn");
    return true;
}

bool ExpectGradientHair(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    bool wanted = false;
    if (!in.Count(1, 1, "character-expect-gradient-hair takes 0 or 1") || !in.ReadSwitch(0, wanted))
        return false;
    Character* character = ActionTargets::EditingCharacter(error);
    if (!character) return false;
    if (character->IsEquipGradaitionHair() != wanted)
        return in.Fail(wanted ? "the hair shown takes no gradient"
                              : "the hair shown takes a gradient");
    return true;
}

// `color` written as RRGGBB, each channel rounded to 255 steps.
std::string HexOf(const engine::Color& color) {
    auto step = [](float c) { return static_cast<int>(std::lround(c * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", step(color.r), step(color.g), step(color.b));
    return text;
}

// True when `actual` is the colour of argument `i` to 255 steps per channel; else the reason in
// the arguments' error, naming the colour as `what`.
bool SameColor(ScriptArgs& in, size_t i, const char* what, const engine::Color& actual) {
    engine::Color expected;
    if (!in.ReadColor(i, expected)) return false;
    if (HexOf(actual) == HexOf(expected)) return true;
    return in.Fail(std::string(what) + " is " + HexOf(actual) + ", not " + HexOf(expected));
}

bool ExpectSkin(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.Count(1, 1, "character-expect-skin takes one colour as RRGGBB")) return false;
    Character* character = ActionTargets::EditingCharacter(error);
    return character && SameColor(in, 0, "the skin colour", character->BodyColor);
}

bool ExpectHair(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.Count(1, 2, "character-expect-hair takes one or two colours as RRGGBB")) return false;
    Character* character = ActionTargets::EditingCharacter(error);
    return character && SameColor(in, 0, "the main hair colour", character->HairMainColor) &&
           (!in.Has(1) || SameColor(in, 1, "the second hair colour", character->HairSubColor));
}

const bool registered = [] {
    DebugActions::Register("character-expect-worn", ExpectWorn);
    DebugActions::Register("character-expect-worn-at", ExpectWornAt);
    DebugActions::Register("character-expect-not-worn", ExpectNotWorn);
    DebugActions::Register("character-expect-gradient-hair", ExpectGradientHair);
    DebugActions::Register("character-expect-skin", ExpectSkin);
    DebugActions::Register("character-expect-hair", ExpectHair);
    return true;
}();

}  // namespace
