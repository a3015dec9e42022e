#pragma once

#include "engine/scene/WeakHandle.h"
#include "platform/UIButton.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class TabGroup;

// One tab of a tab group: a click selects it, which shows its contents, gives it the selected
// look and tells the group, which deselects every other tab.
//
// Layout fields: "contents" (the node shown while this tab is selected).
class TabButton : public UIButton {
  public:
    // Sprites of the selected and the other tabs (UI atlas).
    static constexpr const char* SelectedSprite = "btn_shop_normal";
    static constexpr const char* DeselectedSprite = "btn_shop_disable";

    const char* TypeName() const override { return "TabButton"; }

    // The group shown while this tab is selected.
    engine::WeakHandle<engine::Node> contents;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Takes its own image and the nearest tab group among its ancestors.
    void Awake() override;
    // Runs onPointerClick, then selects this tab.
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Shows the contents with the selected look and tells the group.
    void Select();
    // Hides the contents and shows the deselected look.
    void Deselect();

    // The group this tab belongs to, or null.
    TabGroup* Group() const { return tabGroup.Get(); }

  private:
    // Gives the image the UI sprite `spriteName` (a missing sprite is logged and skipped).
    void SetSprite(const char* spriteName);

    engine::WeakHandle<engine::Image> image;
    engine::WeakHandle<TabGroup> tabGroup;
};
