#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <vector>

#include "editor_ui/Item.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {
class GridLayoutGroup;
}

// The scrolling grid of catalogue widgets for one category: a pool of "Item" widgets that is
// reused between categories, never shrinks, and keeps the widgets whose selection mark shows.
class Items : public engine::Component {
  public:
    // Pooled widgets are read ahead into the cache this many at a time as a listing or the
    // hiding of the unused ones reaches them.
    static constexpr int PreloadCount = 64;
    // Name of the widget template of the user-interface package.
    static constexpr const char* ItemTemplateName = "Item";

    // The category shown: a part type or a background item type.
    int32_t currentEnumTypeValue = 0;
    // The grid on the same node; its cell height and vertical spacing size the list.
    engine::GridLayoutGroup* gridLayoutGroup = nullptr;
    // The widget pool, in grid order.
    std::vector<engine::Node*> items;
    // The widgets whose selection mark is shown, in the order they were selected.
    std::vector<Item*> selectedItems;
    // Set by the panel that holds the list: told the category each time one is listed.
    std::function<void(int32_t)> onCategoryListed;

    // Takes the grid on its own node.
    void Awake() override;

    // Lists the category `enumTypeValue`.
    virtual void ShowItems(int32_t enumTypeValue) = 0;
    // Several widgets of the category may be selected at once.
    virtual bool IsMultiSelectable() const = 0;
    // A second tap on a selected widget takes its selection away.
    virtual bool IsResetable() const = 0;

    // Lists the current category again.
    void Show() { ShowItems(currentEnumTypeValue); }
    // The widget at grid position `index` with its behaviour of exactly class T enabled (and
    // every other behaviour disabled), shown and reporting its selection to this list; a new
    // widget from the template past the pool.
    template <typename T>
    T* CreateItem(int index) {
        engine::Node* widget = WidgetAt(index);
        if (!widget) return nullptr;
        if (index % PreloadCount == 0) PreloadWidgets(index);
        T* found = nullptr;
        for (Item* behaviour : Behaviours(widget)) {
            const bool exact = typeid(*behaviour) == typeid(T);
            behaviour->SetEnabled(exact);
            if (exact && !found) found = static_cast<T*>(behaviour);
        }
        if (!found) found = widget->AddComponent<T>();
        found->onSelected = [this, found] { OnSelectedItem(found); };
        widget->SetActive(true);
        return found;
    }
    // Sizes the list for `lastItemIndex` widgets and hides the rest of the pool.
    void RefreshGarbageItems(int lastItemIndex);
    // A widget was applied (its onSelected): keeps the selection marks.
    void OnSelectedItem(Item* item);
    // The category's part was taken off: no selection, colour selector closed.
    void OnResetedItem();
    // Hides every selection mark and forgets the selection.
    void ClearSelectedItems();
    // Price and new marks of every pooled widget follow the save data again.
    void Refresh();

  private:
    // The pooled widget at `index`, instantiated from the template when the pool ends there.
    engine::Node* WidgetAt(int index);
    // Reads the pooled widgets from `index` on, PreloadCount of them, into the cache at once:
    // they lie scattered in memory, and a listing would otherwise wait on them one by one.
    void PreloadWidgets(size_t index) const;
    // Every item behaviour on `widget`.
    static std::vector<Item*> Behaviours(engine::Node* widget);
};
