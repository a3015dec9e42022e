#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"
#include "persistence/IntSet.h"

namespace engine {
class Image;
class LayoutBinder;
}  // namespace engine

// One category button of a sub-menu tab: lists its category when tapped and shows a dot while
// the category holds items the user has not looked at.
//
// Layout fields (node names): "icon", "newMark", "background" (images).
class CategoryButton : public engine::Component {
  public:
    // Sprites of the selected and the other buttons.
    static constexpr const char* NormalSprite = "btn_menu_normal";
    static constexpr const char* DisableSprite = "btn_menu_disable";

    const char* TypeName() const override { return "CategoryButton"; }

    // The category's icon, the new-item dot and the button's own picture.
    engine::WeakHandle<engine::Image> icon;
    engine::WeakHandle<engine::Image> newMark;
    engine::WeakHandle<engine::Image> background;
    // The category's rows flagged new that the user has not viewed yet.
    IntSet newItems;
    // The category.
    int32_t enumTypeValue = 0;
    // Set by the owning tab: run when the button is tapped, after it shows itself selected.
    std::function<void()> onClicked;
    // Set by the owning tab: the category of a saved item id, or -1 when it belongs to none.
    std::function<int32_t(int32_t)> categoryOf;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;

    // New while a flagged row is unviewed or an obtained item belongs to the category.
    bool HasNewItems() const;
    // Stores the arguments, shows the icon, wires the tap and follows the new-item subjects.
    void Initialize(int32_t enumType, const std::string& iconName, IntSet newItemIds);
    // Shows itself selected and tells the tab.
    void OnClicked();
    // Shows itself not selected.
    void Deselect();
    // The dot follows HasNewItems.
    void Refresh();

  private:
    // Sets the button's own picture.
    void SetBackgroundSprite(const char* spriteName);

    Subscription newObtainedSubscription;
    Subscription viewedSubscription;
};
