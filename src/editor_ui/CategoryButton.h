#pragma once

#include <cstdint>
#include <string>

#include "core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"
#include "persistence/IntSet.h"

class SubMenuTab;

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
    // The tab that owns the button.
    SubMenuTab* tab = nullptr;
    // The category.
    int32_t enumTypeValue = 0;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;

    // New while a flagged row is unviewed or an obtained item belongs to the category.
    bool HasNewItems() const;
    // Stores the arguments, shows the icon, wires the tap and follows the new-item subjects.
    void Initialize(SubMenuTab* owner, int32_t enumType, const std::string& iconName,
                    IntSet newItemIds);
    // Shows itself selected and, when it was not yet, lists its category.
    void OnClicked();
    // Shows itself not selected.
    void Deselect();
    // Lists its category again.
    void RefreshItems();
    // The dot follows HasNewItems.
    void Refresh();

  private:
    // Sets the button's own picture.
    void SetBackgroundSprite(const char* spriteName);

    Subscription newObtainedSubscription;
    Subscription viewedSubscription;
};
