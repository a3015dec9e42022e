#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

class BackgroundData;
class PartsData;

namespace engine {
class Image;
class LayoutBinder;
class Node;
}  // namespace engine

// One entry of the store's contents panel: a part or background item's icon, with a mark for a
// part that comes in colour variations.
//
// Layout fields (node names): "colorMark" (an object), "iconImage" (an image).
class BoutiqueContentsItem : public engine::Component {
  public:
    const char* TypeName() const override { return "BoutiqueContentsItem"; }

    engine::WeakHandle<engine::Node> colorMark;
    engine::Image* iconImage = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // A part: its icon (hair with the two-colour icon material), the mark when it has variations.
    void Initialize(const PartsData& partsData);
    // A background item: its icon.
    void Initialize(const BackgroundData& backgroundData);
};
