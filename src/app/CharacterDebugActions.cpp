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
//   "character-expect-worn PARTID [COLORID]"  fails unless the part is shown in that colour
//                                        variation (0 or none: its painted colours), and, in a
//                                        one-part slot, unless the slot shows its picture
//   "character-expect-not-worn PARTID"   fails while the part is shown
//   "character-expect-gradient-hair 0|1" fails unless the hair shown takes (1) or does not
//                                        take (0) the two-colour gradient
//   "character-expect-skin RRGGBB"       fails unless the skin colour is that one (to the
//                                        nearest of 255 steps per channel)
//   "character-expect-hair MAINHEX [SUBHEX]"  the same for the main and second hair colour

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "character/Character.h"
#include "character/ColorPreset.h"
#include "character/Parts.h"
#include "character/SampleCharacter.h"
#include "character/SingleParts.h"
#include "core/DebugActions.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "engine/core/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "persistence/SaveDataCharacter.h"

namespace {

// Reads a whole non-negative integer.
bool ReadId(const std::string& text, int32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// Reads a colour written as six or eight hexadecimal digits, with or without "#".
bool ReadHexColor(const std::string& text, engine::Color& out) {
    const std::string digits = text.starts_with('#') ? text.substr(1) : text;
    if (digits.size() != 6 && digits.size() != 8) return false;
    const auto color = engine::Color::FromHtml("#" + digits);
    if (!color) return false;
    out = *color;
    return true;
}

// The main scene's editing character, or null with the reason in `error`.
Character* EditingCharacter(std::string& error) {
    if (!MainScene::HasInstance()) {
        error = "no main scene";
        return nullptr;
    }
    Character* character = MainScene::Instance()->editingCharacter.Get();
    if (!character) error = "the main scene has no editing character";
    return character;
}

// The part whose id is the text `id`, or null with the reason in `error`.
const PartsData* FindPart(const std::string& id, std::string& error) {
    int32_t partId = 0;
    if (!ReadId(id, partId)) {
        error = "'" + id + "' is not a part id";
        return nullptr;
    }
    const PartsData* part = PartsData::Find(partId);
    if (!part) error = "no part " + id + " in the parts table";
    return part;
}

// Reads the optional colour-variation argument at `index` for `part` into `colorId` (0 when
// absent); false with the reason in `error` when it names no variation of that part.
bool ReadColorId(const std::vector<std::string>& args, size_t index, const PartsData& part,
                 int32_t& colorId, std::string& error) {
    colorId = 0;
    if (args.size() <= index) return true;
    if (!ReadId(args[index], colorId)) {
        error = "'" + args[index] + "' is not a colour variation id";
        return false;
    }
    if (colorId == 0) return true;
    const ColorVariationData* variation = ColorVariationData::Find(colorId);
    if (!variation || variation->PartTypeId != part.TypeId) {
        error = "no colour variation " + args[index] + " of part " + std::to_string(part.TypeId);
        return false;
    }
    return true;
}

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

// Fails with a message naming `action` when it was given arguments.
bool NoArguments(const char* action, const std::vector<std::string>& args, std::string& error) {
    if (args.empty()) return true;
    error = std::string(action) + " takes no arguments";
    return false;
}

// "character-edit".
bool Edit(const std::vector<std::string>& args, std::string& error) {
    if (!NoArguments("character-edit", args, error) || !EditingCharacter(error)) return false;
    MainScene::Instance()->EditCharacter(0, nullptr);
    return true;
}

// "character-exit-edit".
bool ExitEdit(const std::vector<std::string>& args, std::string& error) {
    if (!NoArguments("character-exit-edit", args, error) || !EditingCharacter(error)) return false;
    MainScene::Instance()->LeaveEditor();
    return true;
}

// "character-reset".
bool Reset(const std::vector<std::string>& args, std::string& error) {
    Character* character =
        NoArguments("character-reset", args, error) ? EditingCharacter(error) : nullptr;
    if (!character) return false;
    character->ResetAllParts();
    return true;
}

// "character-wear PARTID [COLORID]".
bool Wear(const std::vector<std::string>& args, std::string& error) {
    if (args.empty() || args.size() > 2) {
        error = "character-wear takes a part id and an optional colour variation id";
        return false;
    }
    Character* character = EditingCharacter(error);
    const PartsData* part = character ? FindPart(args[0], error) : nullptr;
    int32_t colorId = 0;
    if (!part || !ReadColorId(args, 1, *part, colorId, error)) return false;
    if (!character->GetPartItem(part->PartType)) {
        error = "the character has no slot for part " + args[0];
        return false;
    }
    character->ChangePartsItem(part->PartType, *part, colorId);
    return true;
}

// "character-hair MAINHEX [SUBHEX]".
bool Hair(const std::vector<std::string>& args, std::string& error) {
    engine::Color main, sub;
    if (args.empty() || args.size() > 2 || !ReadHexColor(args[0], main) ||
        (args.size() == 2 && !ReadHexColor(args[1], sub))) {
        error = "character-hair takes one or two colours as RRGGBB";
        return false;
    }
    Character* character = EditingCharacter(error);
    if (!character) return false;
    if (args.size() == 2)
        character->ChangeHairColor(main, sub);
    else
        character->ChangeHairColor(main);
    return true;
}

// "character-skin INDEX".
bool Skin(const std::vector<std::string>& args, std::string& error) {
    int32_t index = 0;
    if (args.size() != 1 || !ReadId(args[0], index) ||
        index >= static_cast<int32_t>(ColorPreset::BodyColors.size())) {
        error = "character-skin takes a skin preset index below " +
                std::to_string(ColorPreset::BodyColors.size());
        return false;
    }
    Character* character = EditingCharacter(error);
    if (!character) return false;
    character->ChangeBodyColor(ColorPreset::BodyColors[index]);
    return true;
}

// "character-load-sample".
bool LoadSample(const std::vector<std::string>& args, std::string& error) {
    Character* character =
        NoArguments("character-load-sample", args, error) ? EditingCharacter(error) : nullptr;
    if (!character) return false;
    character->Load(SampleCharacter::Record());
    return true;
}

// "character-reload".
bool Reload(const std::vector<std::string>& args, std::string& error) {
    Character* character =
        NoArguments("character-reload", args, error) ? EditingCharacter(error) : nullptr;
    if (!character) return false;
    character->Load(character->GetSaveData());
    return true;
}

// "character-expect-worn PARTID [COLORID]".
bool ExpectWorn(const std::vector<std::string>& args, std::string& error) {
    if (args.empty() || args.size() > 2) {
        error = "character-expect-worn takes a part id and an optional colour variation id";
        return false;
    }
    Character* character = EditingCharacter(error);
    const PartsData* part = character ? FindPart(args[0], error) : nullptr;
    int32_t colorId = 0;
    if (!part || !ReadColorId(args, 1, *part, colorId, error)) return false;
    if (!character->IsEquipItem(part->PartType, part->TypeId)) {
        error = "part " + args[0] + " is not worn";
        return false;
    }
    const int32_t worn = character->GetEquipItemColorId(part->PartType, part->TypeId);
    if (worn != colorId) {
        error = "part " + args[0] + " is worn in colour " + std::to_string(worn) + ", not " +
                std::to_string(colorId);
        return false;
    }
    return SlotShowsPicture(*character, *part, error);
}

// "character-expect-not-worn PARTID".
bool ExpectNotWorn(const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 1) {
        error = "character-expect-not-worn takes a part id";
        return false;
    }
    Character* character = EditingCharacter(error);
    const PartsData* part = character ? FindPart(args[0], error) : nullptr;
    if (!part) return false;
    if (character->IsEquipItem(part->PartType, part->TypeId)) {
        error = "part " + args[0] + " is worn";
        return false;
    }
    return true;
}

// "character-expect-gradient-hair 0|1".
bool ExpectGradientHair(const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 1 || (args[0] != "0" && args[0] != "1")) {
        error = "character-expect-gradient-hair takes 0 or 1";
        return false;
    }
    Character* character = EditingCharacter(error);
    if (!character) return false;
    const bool wanted = args[0] == "1";
    if (character->IsEquipGradaitionHair() != wanted) {
        error = wanted ? "the hair shown takes no gradient" : "the hair shown takes a gradient";
        return false;
    }
    return true;
}

// `actual` written as RRGGBB, each channel rounded to 255 steps.
std::string HexOf(const engine::Color& actual) {
    auto step = [](float c) { return static_cast<int>(std::lround(c * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", step(actual.r), step(actual.g),
                  step(actual.b));
    return text;
}

// True when `actual` is `expectedHex` to 255 steps per channel; else the reason in `error`.
bool SameColor(const char* what, const engine::Color& actual, const std::string& expectedHex,
               std::string& error) {
    engine::Color expected;
    if (!ReadHexColor(expectedHex, expected)) {
        error = "'" + expectedHex + "' is not a colour as RRGGBB";
        return false;
    }
    if (HexOf(actual) == HexOf(expected)) return true;
    error = std::string(what) + " is " + HexOf(actual) + ", not " + HexOf(expected);
    return false;
}

// "character-expect-skin RRGGBB".
bool ExpectSkin(const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 1) {
        error = "character-expect-skin takes one colour as RRGGBB";
        return false;
    }
    Character* character = EditingCharacter(error);
    return character && SameColor("the skin colour", character->BodyColor, args[0], error);
}

// "character-expect-hair MAINHEX [SUBHEX]".
bool ExpectHair(const std::vector<std::string>& args, std::string& error) {
    if (args.empty() || args.size() > 2) {
        error = "character-expect-hair takes one or two colours as RRGGBB";
        return false;
    }
    Character* character = EditingCharacter(error);
    return character &&
           SameColor("the main hair colour", character->HairMainColor, args[0], error) &&
           (args.size() < 2 ||
            SameColor("the second hair colour", character->HairSubColor, args[1], error));
}

const bool characterActionsRegistered = [] {
    DebugActions::Register("character-edit", Edit);
    DebugActions::Register("character-exit-edit", ExitEdit);
    DebugActions::Register("character-reset", Reset);
    DebugActions::Register("character-wear", Wear);
    DebugActions::Register("character-hair", Hair);
    DebugActions::Register("character-skin", Skin);
    DebugActions::Register("character-load-sample", LoadSample);
    DebugActions::Register("character-reload", Reload);
    DebugActions::Register("character-expect-worn", ExpectWorn);
    DebugActions::Register("character-expect-not-worn", ExpectNotWorn);
    DebugActions::Register("character-expect-gradient-hair", ExpectGradientHair);
    DebugActions::Register("character-expect-skin", ExpectSkin);
    DebugActions::Register("character-expect-hair", ExpectHair);
    return true;
}();

}  // namespace
