/*
 * Ties a preset index to an icon name and a body colour, and gives the editing character that
 * colour on a click, with none of the ownership or purchase steps of its base class.
 */
#include "editor_ui/Skin.h"

#include <cstdio>

#include "app/MainScene.h"
#include "character/Character.h"
#include "character/CharacterColorStep.h"
#include "character/ColorPreset.h"

void Skin::Initialize(int32_t enumType, int32_t id, const std::string& spriteName,
                      bool isGradationColor) {
    PartsItem::Initialize(enumType, id, spriteName, isGradationColor);
    // Here `id` is a preset index, not a part id. Out of range, BodyColor keeps its former value.
    if (id >= 0 && id < static_cast<int32_t>(ColorPreset::BodyColors.size()))
        BodyColor = ColorPreset::BodyColors[id];
}

void Skin::OnClicked() {
    if (Character* character = MainScene::EditingCharacter())
        CharacterColorStep::Record(*character, [&] { character->ChangeBodyColor(BodyColor); });
    if (onSelected) onSelected();
}

std::string Skin::IconName(int index) {
    char name[32];
    // Icon numbers start at 1, so index 9 gives "icon_skin_010".
    std::snprintf(name, sizeof name, "%s%03d", IconPrefix, index + 1);
    return name;
}
