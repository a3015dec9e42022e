#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "persistence/IntSet.h"

class CategoryButton;
class Items;

namespace engine {
class LayoutBinder;
}

// The row of category buttons above a catalogue list: one button per category, one of them
// selected, whose list the catalogue shows.
//
// Layout fields (node names): "items" (the catalogue list it drives).
class SubMenuTab : public engine::Component {
  public:
    // Name of the button template of the user-interface package.
    static constexpr const char* ButtonTemplateName = "CategoryButton";

    // The catalogue list it drives.
    Items* items = nullptr;
    // The category buttons, in category order.
    std::vector<CategoryButton*> buttons;
    // The selected button, or none.
    CategoryButton* selectedButton = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;

    // Creates the category buttons.
    virtual void Initialize() {}
    // The category of a saved id, or -1 when it belongs to none.
    virtual int32_t GetEnumTypeValue(int32_t typeId) const = 0;

    // Clicks the first category button, then refreshes.
    void OnOpened();
    // Every button's dot, then the list's marks.
    void Refresh();
    // Some category holds new items.
    bool HasNewItem() const;
    // Lists the selected category again, if one is selected.
    void RefreshCurrentCategoryItems();
    // Makes `button` the selected one and lists its category, unless it already was selected.
    void OnTabButtonSelected(CategoryButton* button);
    // A new button for category `enumTypeValue`, named "Category_" + `categoryName`.
    void CreateCategoryButton(int32_t enumTypeValue, const std::string& categoryName,
                              const std::string& menuIconName, IntSet newItems);
};
