/*
 * Initialize has the tab create its buttons before Refresh asks for new items; without a tab the
 * dot stays hidden.
 */
#include "editor_ui/TabMenuButton.h"

#include "editor_ui/SubMenuTab.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

void TabMenuButton::Initialize() {
    if (SubMenuTab* tab = Tab()) tab->Initialize();
    Refresh();
}

void TabMenuButton::Refresh() {
    SubMenuTab* tab = Tab();
    if (engine::Image* mark = newMark.Get()) mark->GetNode()->SetActive(tab && tab->HasNewItem());
}
