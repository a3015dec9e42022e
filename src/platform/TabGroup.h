#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

class TabButton;

// Keeps one tab of its tabs selected: selecting a tab deselects every other one and reports the
// selected tab's index.
//
// Layout fields: "tabButtons" (the tab nodes in tab order, each with a TabButton).
class TabGroup : public engine::Component {
  public:
    const char* TypeName() const override { return "TabGroup"; }

    // Run with the index of the tab just selected.
    std::function<void(int)> onTabSelected;
    // The tabs in tab order.
    std::vector<engine::WeakHandle<TabButton>> tabButtons;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;

    // Selects the tab at `index` (an index out of range is logged and skipped).
    void SelectTab(int index);
    // Told by a tab that it was selected: every other tab is deselected, then onTabSelected
    // runs with the selected tab's index.
    void OnSelectedTab(TabButton* tabButton);
};
