#pragma once

#include "editor_ui/MainMenuButton.h"

class SubMenuTab;

namespace engine {
class Image;
}

// A main-menu button that stands for a catalogue tab: it creates the tab's category buttons
// when the menu starts and shows a dot while the tab holds new items.
class TabMenuButton : public MainMenuButton {
  public:
    // The new-item dot.
    engine::WeakHandle<engine::Image> newMark;

    // The tab the button stands for.
    virtual SubMenuTab* Tab() const = 0;

    // Creates the tab's category buttons, then the dot.
    void Initialize() override;
    // The dot follows the tab.
    void Refresh() override;
};
