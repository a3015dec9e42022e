/*
 * Builds and drives a layered figure from the part renderers below one node. Awake gathers them
 * into two lists: one of every renderer, used for tinting and for hiding bare arms, and one that
 * maps part types to slots, used for dressing and saving. Colour and slot changes mark the
 * character dirty, so ResetAllParts and Load clear that flag and the undo history as their last
 * steps. GetSaveData flattens the slots into lists of ids, and Load replays those ids through
 * ChangePartsItem.
 */
#include "character/Character.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "character/ColorPreset.h"
#include "character/Parts.h"
#include "data/AssetLoader.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"

MIMBREL_REGISTER_COMPONENT(Character)

namespace {

// The PartType whose name is `name`, or none.
std::optional<PartType> PartTypeFromName(std::string_view name) {
    // The index is cast straight to the enum, so PartTypeNames must stay in PartType's order. The
    // match is exact and case-sensitive.
    for (int32_t i = 0; i < PartTypeCount; ++i)
        if (PartTypeNames[i] == name) return static_cast<PartType>(i);
    return std::nullopt;
}

}  // namespace

// Must run before any dressing or tinting, since both lists are empty until then. The slot list is
// cleared first, so a repeated call leaves no stale pointers in it.
void Character::Awake() {
    parts = GetNode()->GetComponentsInChildren<Parts>(true);
    itemParts.clear();
    for (Parts* p : parts) {
        p->character = this;
        const auto type = PartTypeFromName(p->GetNode()->Name());
        // A renderer whose node is not named after a part type stays in `parts` only: it is still
        // tinted, but cannot be dressed as a slot.
        if (!type) continue;
        auto slot = std::find_if(itemParts.begin(), itemParts.end(),
                                 [&](const auto& entry) { return entry.first == *type; });
        // When two nodes share a type name, the later one takes over the slot at the earlier one's
        // position, so each type appears once.
        if (slot != itemParts.end())
            slot->second = p;
        else
            itemParts.emplace_back(*type, p);
    }
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(Character, "",
                      {{"outerArm", Node},
                       {"topArm", Node},
                       {"underwear", Node},
                       {"characterName", Text},
                       {"description", Text}})

void Character::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    outerArm = binder.Find<engine::Image>(fields, "outerArm");
    topArm = binder.Find<engine::Image>(fields, "topArm");
    underwear = binder.Find<engine::Image>(fields, "underwear");
    characterName = engine::LayoutBinder::String(fields, "characterName", characterName);
    description = engine::LayoutBinder::String(fields, "description", description);
}

void Character::ResetAllParts() {
    ChangeBodyColor(ColorPreset::BodyColors[0]);
    ChangeHairColor(DefaultHairMainColor, DefaultHairSubColor);
    for (auto& [type, renderer] : itemParts) renderer->ResetParts();
    // Set after the slots are emptied, so the final visibility does not depend on what the slot
    // resets did.
    SetShown(outerArm.Get(), false);
    SetShown(topArm.Get(), false);
    SetShown(underwear.Get(), true);
    // Has to come after the colour changes above, which set the flag.
    IsDirty = false;
    history.Clear();
}

void Character::ChangeBodyColor(const engine::Color& color) {
    BodyColor = color;
    for (Parts* p : parts)
        if (p->isBodyColor)
            if (engine::Image* i = p->image.Get()) i->SetColor(color);
    // The outer-wear arm is reached by its own handle and tinted even while hidden, so it already
    // has the right skin when it is shown.
    if (engine::Image* arm = outerArm.Get()) arm->SetColor(color);
    IsDirty = true;
}

void Character::ChangeHairColor(const engine::Color& mainColor, const engine::Color& subColor) {
    HairMainColor = mainColor;
    HairSubColor = subColor;
    SetHairColor(mainColor, subColor);
}

void Character::ChangeHairColor(const engine::Color& color) {
    HairMainColor = color;
    SetHairColor(color, color);
}

void Character::SetHairColor(const engine::Color& mainColor, const engine::Color& subColor) {
    for (Parts* p : parts) {
        if (!p->isHairColor) continue;
        engine::Image* i = p->image.Get();
        engine::Material* material = i ? i->GetMaterial() : nullptr;
        if (!material) continue;
        material->SetColor(Parts::Color1Property, mainColor);
        // Hair without a gradient gets the main colour in both parameters, so the second colour
        // never shows on it.
        material->SetColor(Parts::Color2Property, p->IsGradaitionColor() ? subColor : mainColor);
    }
    IsDirty = true;
}

bool Character::ChangePartsItem(PartType partType, const PartsData& tableData,
                                int32_t colorVariationId) {
    IsDirty = true;
    Parts* renderer = GetPartItem(partType);
    if (!renderer) {
        engine::Log::ErrorF("Character {} has no slot for part type {}", GetNode()->Name(),
                            static_cast<int32_t>(partType));
        return false;
    }
    return renderer->SetParts(tableData, colorVariationId);
}

void Character::ResetPartsItem(PartType partType) {
    if (Parts* renderer = GetPartItem(partType)) renderer->ResetParts();
    IsDirty = true;
}

Parts* Character::GetPartItem(PartType partType) const {
    for (const auto& [type, renderer] : itemParts)
        if (type == partType) return renderer;
    return nullptr;
}

bool Character::IsEquipGradaitionHair() const {
    const Parts* back = GetPartItem(PartType::HairBack);
    const Parts* front = GetPartItem(PartType::HairFront);
    return (back && back->IsGradaitionColor()) || (front && front->IsGradaitionColor());
}

bool Character::IsEquipItem(PartType partType, int32_t itemId) const {
    const Parts* renderer = GetPartItem(partType);
    return renderer && renderer->IsEquipItem(itemId);
}

int32_t Character::GetEquipItemColorId(PartType partType, int32_t itemId) const {
    const Parts* renderer = GetPartItem(partType);
    return renderer ? renderer->GetEquipItemColorId(itemId) : 0;
}

// The sleeve is hidden for every value, 0 included. Type 7, for example, looks up "arm_outer_007";
// the buffer holds the ten-character prefix and any 32-bit number.
void Character::SetOuterArms(int32_t armsType) {
    SetShown(topArm.Get(), false);
    if (armsType > 0) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%03d", OuterArmPrefix, armsType);
        if (auto sprite = AssetLoader::GetPartSprite(name)) {
            if (engine::Image* arm = outerArm.Get()) {
                arm->SetSprite(sprite);
                SetShown(arm, true);
            }
        }
    }
    for (Parts* p : parts)
        if (p->isArms) p->GetNode()->SetActive(armsType == 0);
}

void Character::ResetOuterArms() {
    SetShown(outerArm.Get(), false);
    for (Parts* p : parts)
        if (p->isArms) p->GetNode()->SetActive(true);
    // The sprite tells whether the current top has a sleeve: SetTopArm stores it even under outer
    // wear and clears it for a sleeveless top.
    if (engine::Image* sleeve = topArm.Get())
        if (sleeve->GetSprite()) SetShown(sleeve, true);
}

engine::Image* Character::SetTopArm(const std::string& spriteName) {
    engine::Image* sleeve = topArm.Get();
    if (!sleeve) return nullptr;
    if (!spriteName.empty()) {
        sleeve->SetSprite(AssetLoader::GetPartSprite(spriteName));
        // The sprite is already stored at this point; only showing it waits while the outer slot's
        // node is active, and ResetOuterArms shows it later.
        const Parts* outer = GetPartItem(PartType::Outer);
        if (!outer || !outer->GetNode()->ActiveSelf()) SetShown(sleeve, true);
    } else {
        sleeve->SetSprite(nullptr);
        SetShown(sleeve, false);
    }
    return sleeve;
}

void Character::SetBottom() {
    SetShown(underwear.Get(), false);
}

void Character::ResetBottom() {
    SetShown(underwear.Get(), true);
}

SaveDataCharacter Character::GetSaveData() const {
    SaveDataCharacter record;
    record.name = characterName;
    record.description = description;
    record.bodyColor = BodyColor;
    record.hairColor = HairMainColor;
    record.subHairColor = HairSubColor;
    // Ids are appended slot by slot into two flat lists. The lists need not have equal lengths, so
    // an index in one says nothing about the other; Load pairs them through the colour table.
    for (const auto& [type, renderer] : itemParts) {
        for (int32_t id : renderer->PartsIds()) record.partIds.push_back(id);
        for (int32_t id : renderer->ColorVariationIds()) record.colorIds.push_back(id);
    }
    return record;
}

void Character::Load(const SaveDataCharacter& saveData) {
    // Starting from empty slots matters because ChangePartsItem takes off a part that is already
    // worn in the same colour.
    ResetAllParts();
    ChangeBodyColor(saveData.bodyColor);
    ChangeHairColor(saveData.hairColor, saveData.subHairColor);
    for (int32_t id : saveData.partIds) {
        const PartsData* part = PartsData::Find(id);
        if (!part) continue;
        int32_t color = 0;
        // Picks the first saved colour that belongs to this part, or 0 if there is none. With
        // parts 12 and 30 and a single colour 305 whose row names part 30, part 12 gets 0 and part
        // 30 gets 305.
        for (int32_t colorId : saveData.colorIds) {
            const ColorVariationData* variation = ColorVariationData::Find(colorId);
            if (variation && variation->PartTypeId == id) {
                color = colorId;
                break;
            }
        }
        ChangePartsItem(part->PartType, *part, color);
    }
    characterName = saveData.name;
    description = saveData.description;
    // Dressing has set the flag again since the reset, so it is cleared once more: a freshly
    // loaded character counts as unchanged.
    IsDirty = false;
    history.Clear();
}

void Character::SetDescription(const std::string& name, const std::string& text) {
    characterName = name;
    description = text;
}

// Accepts null, so callers can pass a handle's Get() unchecked. It switches the whole node, not
// just the image.
void Character::SetShown(engine::Image* target, bool shown) {
    if (target) target->GetNode()->SetActive(shown);
}
