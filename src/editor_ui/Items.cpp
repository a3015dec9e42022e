/*
 * Keeps a pool of catalogue widgets that is reused from one listing to the next. CreateItem takes
 * widgets by position through WidgetAt, and RefreshGarbageItems then sizes the list and hides the
 * pooled widgets past its end. Taps come back through onSelected to OnSelectedItem, which keeps
 * selectedItems and the visible marks in step.
 */
#include "editor_ui/Items.h"

#include <algorithm>
#include <span>

#include "data/AssetLoader.h"
#include "data/GameConst.h"
#include "editor_ui/Item.h"
#include "editor_ui/PartsColorSelector.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "engine/widgets/GridLayoutGroup.h"

void Items::Awake() {
    gridLayoutGroup = GetNode()->GetComponent<engine::GridLayoutGroup>();
}

engine::Node* Items::WidgetAt(int index) {
    // Positions past the pool must be asked for in order, without gaps: a new widget goes to the
    // end of the pool, whatever the index was.
    if (index < static_cast<int>(items.size())) return items[index];
    const nlohmann::json* layout = AssetLoader::GetUI(ItemTemplateName);
    engine::Node* widget =
        layout ? engine::LayoutLoader::Instantiate(*layout, GetNode(), ItemTemplateName) : nullptr;
    if (!widget) {
        engine::Log::Error("Items: the catalogue widget template \"Item\" is missing");
        return nullptr;
    }
    widget->SetAsLastSibling();
    items.push_back(widget);
    return widget;
}

void Items::PreloadWidgets(size_t index) const {
    if (index >= items.size()) return;
    // The count is clipped at the end of the pool: with 100 widgets, index 64 reads the last 36.
    engine::Node::Preload(
        std::span(items).subspan(index, std::min<size_t>(PreloadCount, items.size() - index)));
}

std::vector<Item*> Items::Behaviours(engine::Node* widget) {
    return widget->GetComponents<Item>();
}

void Items::RefreshGarbageItems(int lastItemIndex) {
    // Rounds up to whole rows: with 4 columns, 9 widgets give (9 - 1) / 4 + 1 = 3. An empty list
    // still gets one row, because -1 / 4 truncates to 0.
    const int rows = (lastItemIndex - 1) / GameConst::ItemSelectorColumnCount + 1;
    if (gridLayoutGroup) {
        const float cell = gridLayoutGroup->CellSize().y;
        const float spacing = gridLayoutGroup->Spacing().y;
        engine::RectTransform& rect = Rect();
        rect.SetSizeDelta({rect.SizeDelta().x, (cell + spacing) * rows + spacing});
    }
    const size_t first = std::max(0, lastItemIndex);
    for (size_t i = first; i < items.size(); ++i) {
        // Batches count from the first hidden widget: with first = 10, widgets are read ahead at
        // 10, 74, 138 and so on.
        if ((i - first) % PreloadCount == 0) PreloadWidgets(i);
        for (Item* behaviour : Behaviours(items[i]))
            if (behaviour->Enabled()) behaviour->ResetStatus();
        items[i]->SetActive(false);
    }
}

void Items::OnSelectedItem(Item* item) {
    auto it = std::find(selectedItems.begin(), selectedItems.end(), item);
    if (IsResetable() && it != selectedItems.end()) {
        item->SetSelectedShown(false);
        selectedItems.erase(it);
        if (PartsColorSelector* selector = PartsColorSelector::Instance()) selector->Close(true);
        return;
    }
    // In a single-selection list the old marks go first, so tapping the selected widget again
    // leaves it marked and listed once.
    if (!IsMultiSelectable()) ClearSelectedItems();
    item->SetSelectedShown(true);
    selectedItems.push_back(item);
}

void Items::OnResetedItem() {
    ClearSelectedItems();
    if (PartsColorSelector* selector = PartsColorSelector::Instance()) selector->Close(true);
}

void Items::ClearSelectedItems() {
    for (Item* item : selectedItems) item->SetSelectedShown(false);
    selectedItems.clear();
}

void Items::Refresh() {
    for (engine::Node* widget : items)
        for (Item* behaviour : Behaviours(widget))
            if (behaviour->Enabled()) behaviour->ResetStatus();
    // The marks of the selected widgets stay: the selection itself did not change.
    for (Item* item : selectedItems) item->SetSelectedShown(true);
}
