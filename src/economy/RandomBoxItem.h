#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

class RandomBoxContentsPreview;
class UIButton;

namespace engine {
class Image;
class LayoutBinder;
class Node;
}  // namespace engine

// One entry of the random box's contents list: a part with colour variations
// ("RandomBoxItem_<partTypeId>"), whose tap previews it, or a hair whose two-colour version can
// be won ("GradationHairItem_<typeId>").
//
// Layout fields (node names): "colorMark", "rareMark" (objects), "iconImage" (an image),
// "button" (a UIButton).
class RandomBoxItem : public engine::Component {
  public:
    const char* TypeName() const override { return "RandomBoxItem"; }

    engine::WeakHandle<engine::Node> colorMark;
    engine::WeakHandle<engine::Node> rareMark;
    engine::WeakHandle<engine::Image> iconImage;
    UIButton* button = nullptr;
    engine::WeakHandle<RandomBoxContentsPreview> preview;
    // The part a tap previews; 0 for a two-colour hair entry.
    int32_t previewPartTypeId = 0;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // A tap calls OnSelectItem.
    void Awake() override;

    // A part with colour variations: its icon and rare mark.
    void InitializeColorVariationItem(int32_t partTypeId, RandomBoxContentsPreview* contents);
    // A two-colour hair: its icon in the gradient, no marks.
    void InitializeGradationHair(int32_t partTypeId, RandomBoxContentsPreview* contents);
    // Previews the part, or closes the preview for a two-colour hair.
    void OnSelectItem();
};
