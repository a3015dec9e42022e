/*
 * Shows at most one part in a layer and keeps the owning character's sleeves, bottom or outer arms
 * in step with it. SetParts puts a part on, or takes it off when the same part and colour are
 * chosen again, and ResetParts undoes both sides. Both pick the character call by PartType, so
 * partsData has to name the shown part until ResetParts is done with it. GetSlotState and
 * SetSlotState turn the part and its colour into plain ids and back.
 */
#include "character/SingleParts.h"

#include "character/Character.h"
#include "data/AssetLoader.h"
#include "data/PartsData.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "persistence/SaveData.h"

MIMBREL_REGISTER_COMPONENT(SingleParts)
// Reads the fields of its base class.
MIMBREL_LAYOUT_FIELDS(SingleParts, "Parts", {})

namespace {

// Suffix of a top's sleeve picture.
constexpr const char* SleeveSuffix = "_arm";

}  // namespace

std::vector<int32_t> SingleParts::ColorVariationIds() const {
    return {selectedColorVariationId};
}

std::vector<int32_t> SingleParts::PartsIds() const {
    if (!partsData) return {};
    return {partsData->TypeId};
}

bool SingleParts::IsGradaitionColor() const {
    if (!partsData) return false;
    const SaveData* saveData = SaveData::Instance();
    return saveData && saveData->IsGradaitionColor(*partsData);
}

bool SingleParts::SetParts(const PartsData& data, int32_t colorVariationId) {
    if (partsData == &data && colorVariationId == selectedColorVariationId) {
        ResetParts();
        return false;
    }
    // Has to come before SetActive(true), as ResetParts switches the node off. A replaced outer
    // thus gets ResetOuterArms before SetOuterArms; other types are overwritten in place.
    if (data.PartType == PartType::Outer && partsData) ResetParts();

    GetNode()->SetActive(true);
    engine::Image* own = image.Get();
    if (own) own->SetSprite(AssetLoader::GetPartSprite(data.ResourceName));
    // Set before the colouring below, because IsGradaitionColor reads partsData. Only the address
    // is kept, so the data must outlive its display.
    partsData = &data;
    selectedColorVariationId = colorVariationId;

    Character* owner = character.Get();
    if (owner) {
        switch (data.PartType) {
            case PartType::Top:
                if (data.IncludeArms <= 0) {
                    owner->SetTopArm("");
                } else {
                    const std::string sleeveName = data.ResourceName + SleeveSuffix;
                    if (engine::Image* sleeve = owner->SetTopArm(sleeveName))
                        SetVariationColor(*sleeve, sleeveName, colorVariationId);
                }
                break;
            case PartType::Bottom:
                owner->SetBottom();
                break;
            case PartType::Outer:
                owner->SetOuterArms(data.IncludeArms);
                break;
            default:
                break;
        }
    }

    if (!own) return true;
    if (data.PartType != PartType::HairFront && data.PartType != PartType::HairBack) {
        SetVariationColor(*own, data.ResourceName, colorVariationId);
    } else {
        // Hair takes its colours from the character, not from colorVariationId. Without a gradient
        // the main colour is passed twice.
        const engine::Color main = owner ? owner->HairMainColor : engine::Color{};
        const engine::Color sub = owner ? owner->HairSubColor : engine::Color{};
        SetHairMaterial(*own, main, IsGradaitionColor() ? sub : main);
    }
    return true;
}

void SingleParts::ResetParts() {
    if (engine::Image* own = image.Get()) own->SetSprite(nullptr);
    GetNode()->SetActive(false);
    if (partsData) {
        if (Character* owner = character.Get()) {
            switch (partsData->PartType) {
                case PartType::Top:
                    owner->SetTopArm("");
                    break;
                case PartType::Bottom:
                    owner->ResetBottom();
                    break;
                case PartType::Outer:
                    owner->ResetOuterArms();
                    break;
                default:
                    break;
            }
        }
    }
    // Cleared last, since the switch above reads it; the chosen colour stays.
    partsData = nullptr;
}

bool SingleParts::IsEquipItem(int32_t itemId) const {
    return partsData && partsData->TypeId == itemId;
}

int32_t SingleParts::GetEquipItemColorId(int32_t /*itemId*/) const {
    return selectedColorVariationId;
}

Parts::SlotState SingleParts::GetSlotState() const {
    SlotState state;
    if (partsData) state.partIds.push_back(partsData->TypeId);
    // A colour entry is written even with no part, under id 0, so the colour survives the round
    // trip.
    state.colors.emplace_back(partsData ? partsData->TypeId : 0, selectedColorVariationId);
    return state;
}

void SingleParts::SetSlotState(const SlotState& state) {
    // Clearing first keeps SetParts from meeting the same part in the same colour and taking it
    // off.
    ResetParts();
    const int32_t color = state.colors.empty() ? 0 : state.colors.front().second;
    if (!state.partIds.empty())
        if (const PartsData* data = PartsData::Find(state.partIds.front())) SetParts(*data, color);
    // Needed when the state has no part or an unknown id, as SetParts has then not stored the
    // colour.
    selectedColorVariationId = color;
}
