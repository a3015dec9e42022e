/*
 * Coordinates a row of tabs through weak handles. SelectTab only finds the tab and calls its
 * Select, which comes back through OnSelectedTab, so a click and a selection by index take the
 * same path.
 */
#include "platform/TabGroup.h"

#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"
#include "platform/TabButton.h"

MIMBREL_REGISTER_COMPONENT(TabGroup)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(TabGroup, "", {{"tabButtons", Nodes}})

void TabGroup::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    tabButtons.clear();
    for (TabButton* tab : binder.FindAll<TabButton>(fields, "tabButtons"))
        tabButtons.emplace_back(tab);
}

void TabGroup::SelectTab(int index) {
    // With three tabs, indices 0 to 2 are valid; -1, 3 and a tab that no longer exists all give
    // null.
    TabButton* tab = index >= 0 && index < static_cast<int>(tabButtons.size())
                         ? tabButtons[static_cast<size_t>(index)].Get()
                         : nullptr;
    if (!tab) {
        engine::Log::WarningF("TabGroup '{}': no tab {} to select", GetNode()->Name(), index);
        return;
    }
    tab->Select();
}

void TabGroup::OnSelectedTab(TabButton* tabButton) {
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        TabButton* tab = tabButtons[i].Get();
        // A destroyed tab is skipped but keeps its slot, so the indices of the others do not
        // shift.
        if (!tab) continue;
        if (tab != tabButton)
            tab->Deselect();
        else if (onTabSelected)
            onTabSelected(static_cast<int>(i));
    }
}
