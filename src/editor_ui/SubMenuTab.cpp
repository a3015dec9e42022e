/*
 * Builds the row of category buttons and keeps at most one selected. A button's click reaches
 * OnTabButtonSelected, which deselects the previous button and has the catalogue list the new
 * category. The row must be filled through CreateCategoryButton before OnOpened can select
 * anything.
 */
#include "editor_ui/SubMenuTab.h"

#include "data/AssetLoader.h"
#include "editor_ui/CategoryButton.h"
#include "editor_ui/Items.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(SubMenuTab, "", {{"items", Node}})

void SubMenuTab::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    items = binder.Find<Items>(fields, "items");
}

void SubMenuTab::OnOpened() {
    if (!buttons.empty()) buttons.front()->OnClicked();
    Refresh();
}

void SubMenuTab::Refresh() {
    for (CategoryButton* button : buttons) button->Refresh();
    if (items) items->Refresh();
}

bool SubMenuTab::HasNewItem() const {
    for (const CategoryButton* button : buttons)
        if (button->HasNewItems()) return true;
    return false;
}

void SubMenuTab::RefreshCurrentCategoryItems() {
    // Goes to the list directly, because OnTabButtonSelected ignores the button already selected.
    if (selectedButton && items) items->ShowItems(selectedButton->enumTypeValue);
}

void SubMenuTab::OnTabButtonSelected(CategoryButton* button) {
    // Clicking the selected button again does not rebuild the list.
    if (button == selectedButton) return;
    if (selectedButton) selectedButton->Deselect();
    selectedButton = button;
    if (items) items->ShowItems(button->enumTypeValue);
}

void SubMenuTab::CreateCategoryButton(int32_t enumTypeValue, const std::string& categoryName,
                                      const std::string& menuIconName, IntSet newItems) {
    const nlohmann::json* layout = AssetLoader::GetUI(ButtonTemplateName);
    engine::Node* node =
        layout ? engine::LayoutLoader::Instantiate(*layout, GetNode(), ButtonTemplateName)
               : nullptr;
    CategoryButton* button = node ? node->GetComponent<CategoryButton>() : nullptr;
    // A missing template, or one without a CategoryButton, is logged and adds nothing to the row.
    if (!button) {
        engine::Log::Error("SubMenuTab: the category button template is missing");
        return;
    }
    node->SetName("Category_" + categoryName);
    button->onClicked = [this, button] { OnTabButtonSelected(button); };
    // Lets the button sort saved ids into categories by the rule of the concrete tab.
    button->categoryOf = [this](int32_t typeId) { return GetEnumTypeValue(typeId); };
    button->Initialize(enumTypeValue, menuIconName, std::move(newItems));
    button->Deselect();
    buttons.push_back(button);
}
