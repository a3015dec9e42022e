/*
 * Keeps a stack of part pictures as child images and lets parts be put on, recoloured and taken
 * off one by one. Three lists work together: the parts with their images, the colour ids keyed by
 * image, and the hidden images waiting for reuse. SetParts and SetSlotState both add a part
 * through PutOn, which takes its image from CreateItem. Taking a part off moves its image to the
 * pool and drops its colour entry, so a reused image starts without an old colour. The layer's
 * node is active only while it has something to show.
 */
#include "character/MultiParts.h"

#include <algorithm>
#include <memory>

#include "data/AssetLoader.h"
#include "data/PartsData.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"

MIMBREL_REGISTER_COMPONENT(MultiParts)
// Reads the fields of its base class.
MIMBREL_LAYOUT_FIELDS(MultiParts, "Parts", {})

std::vector<int32_t> MultiParts::ColorVariationIds() const {
    std::vector<int32_t> ids;
    ids.reserve(colorDatas.size());
    for (const auto& entry : colorDatas) ids.push_back(entry.second);
    return ids;
}

std::vector<int32_t> MultiParts::PartsIds() const {
    std::vector<int32_t> ids;
    ids.reserve(partsDatas.size());
    for (const auto& entry : partsDatas) ids.push_back(entry.first->TypeId);
    return ids;
}

void MultiParts::Awake() {
    if (engine::Image* own = GetNode()->GetComponent<engine::Image>())
        GetNode()->RemoveComponent(own);
}

bool MultiParts::SetParts(const PartsData& data, int32_t colorVariationId) {
    // Parts are matched by the address of their table row here, but by TypeId in PartEntry.
    auto shown = std::find_if(partsDatas.begin(), partsDatas.end(),
                              [&](const auto& entry) { return entry.first == &data; });
    if (shown != partsDatas.end()) {
        engine::Image* item = shown->second.Get();
        auto color = ColorEntry(item);
        // For a coloured part, asking for the same variation again takes it off, and another one
        // recolours it in place: shown in 3, a call with 3 removes it and a call with 5 keeps its
        // position in the stack.
        if (color == colorDatas.end() || color->second == colorVariationId) {
            if (item) item->GetNode()->SetActive(false);
            extraItems.push_back(shown->second);
            // The entry is keyed by the image, so one left behind would give its colour to the
            // next part that reuses the image.
            if (color != colorDatas.end()) colorDatas.erase(color);
            partsDatas.erase(shown);
            if (partsDatas.empty()) GetNode()->SetActive(false);
            return false;
        }
        if (item) {
            // An earlier variation may have switched the image to the "_base" picture, so the
            // part's own sprite is put back before colouring.
            item->SetSprite(AssetLoader::GetPartSprite(data.ResourceName));
            SetVariationColor(*item, data.ResourceName, colorVariationId);
        }
        color->second = colorVariationId;
        return true;
    }

    engine::Image* item = PutOn(data);
    // Id 0 gets no entry, so an uncoloured part adds nothing to ColorVariationIds.
    if (colorVariationId != 0) {
        SetVariationColor(*item, data.ResourceName, colorVariationId);
        colorDatas.emplace_back(item, colorVariationId);
    }
    return true;
}

engine::Image* MultiParts::PutOn(const PartsData& data) {
    // ResetParts, or taking off the last part, may have switched the layer off.
    GetNode()->SetActive(true);
    engine::Image* item = CreateItem(data.ResourceName);
    // Set for every part, even to null, because a pooled image still carries the material of the
    // part it showed before.
    item->SetMaterial(data.IsUseMultiply
                          ? std::make_unique<engine::Material>(engine::Material::MultiplyDeco)
                          : nullptr);
    partsDatas.emplace_back(&data, item);
    return item;
}

engine::Image* MultiParts::CreateItem(const std::string& spriteName) {
    // Handles whose image no longer exists are discarded until a live one turns up; with none
    // left, a new child is made.
    while (!extraItems.empty()) {
        engine::Image* pooled = extraItems.front().Get();
        extraItems.erase(extraItems.begin());
        if (!pooled) continue;
        pooled->GetNode()->SetActive(true);
        // A pooled child still has its old place among its siblings and would otherwise be drawn
        // beneath parts put on earlier.
        pooled->GetNode()->SetAsLastSibling();
        pooled->SetSprite(AssetLoader::GetPartSprite(spriteName));
        return pooled;
    }
    engine::Node* child = engine::Node::Create(GetNode()->Name() + ItemSuffix, GetNode());
    engine::RectTransform& rect = child->Rect();
    rect.SetLocalZ(0);
    rect.SetLocalScale({1, 1});
    rect.Stretch();
    engine::Image* item = child->AddComponent<engine::Image>();
    item->SetRaycastTarget(false);
    item->SetSprite(AssetLoader::GetPartSprite(spriteName));
    return item;
}

void MultiParts::ResetParts() {
    for (auto& entry : partsDatas) {
        if (engine::Image* item = entry.second.Get()) item->GetNode()->SetActive(false);
        // Images join the pool in stacking order, so the lowest one is the first of them to be
        // reused.
        extraItems.push_back(entry.second);
    }
    partsDatas.clear();
    colorDatas.clear();
    GetNode()->SetActive(false);
}

bool MultiParts::IsEquipItem(int32_t itemId) const {
    return PartEntry(itemId) != partsDatas.end();
}

int32_t MultiParts::GetEquipItemColorId(int32_t itemId) const {
    auto part = PartEntry(itemId);
    if (part == partsDatas.end()) return 0;
    // The colour list knows images, not parts, so the lookup goes from part to image to colour.
    const engine::Image* item = part->second.Get();
    for (const auto& entry : colorDatas)
        if (entry.first.Get() == item) return entry.second;
    return 0;
}

std::vector<std::pair<engine::WeakHandle<engine::Image>, int32_t>>::iterator MultiParts::ColorEntry(
    const engine::Image* item) {
    return std::find_if(colorDatas.begin(), colorDatas.end(),
                        [&](const auto& entry) { return entry.first.Get() == item; });
}

std::vector<std::pair<const PartsData*, engine::WeakHandle<engine::Image>>>::const_iterator
MultiParts::PartEntry(int32_t itemId) const {
    return std::find_if(partsDatas.begin(), partsDatas.end(),
                        [&](const auto& entry) { return entry.first->TypeId == itemId; });
}

Parts::SlotState MultiParts::GetSlotState() const {
    SlotState state;
    for (const auto& [data, item] : partsDatas) state.partIds.push_back(data->TypeId);
    // The outer loop runs over the colours to keep the order they were given in. Parts 10 and 20
    // with only 20 in variation 3 give partIds {10, 20} and colors {(20, 3)}.
    for (const auto& [item, color] : colorDatas)
        for (const auto& [data, shown] : partsDatas)
            if (shown.Get() == item.Get()) state.colors.emplace_back(data->TypeId, color);
    return state;
}

void MultiParts::SetSlotState(const SlotState& state) {
    // Starting from an empty layer makes the stacking follow partIds alone. It also leaves the
    // layer hidden when the state has no parts, since only PutOn activates it again.
    ResetParts();
    for (int32_t id : state.partIds)
        if (const PartsData* data = PartsData::Find(id)) PutOn(*data);
    // The colours are given in their own order, which the saved record keeps.
    for (const auto& [id, color] : state.colors) {
        auto part = PartEntry(id);
        engine::Image* item = part != partsDatas.end() ? part->second.Get() : nullptr;
        // A part skipped above for lack of a table row has no image, so its colour is dropped too.
        if (!item || color == 0) continue;
        SetVariationColor(*item, part->first->ResourceName, color);
        colorDatas.emplace_back(item, color);
    }
}
