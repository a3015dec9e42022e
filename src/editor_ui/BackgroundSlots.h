#pragma once

#include <vector>

#include "editor_ui/SlotWindow.h"
#include "engine/scene/Component.h"

class BackgroundSlot;
class UIButton;

namespace engine {
class LayoutBinder;
}

// The list of saved backgrounds, newest first, as pooled "BackgroundSlot" widgets, with a plus
// button that starts a new background.
//
// Layout fields (node names): "backgroundPlus" (a UIButton), "content" (the widgets' parent).
class BackgroundSlots : public engine::Component {
  public:
    // The widget template of the user-interface package.
    static constexpr const char* SlotTemplateName = "BackgroundSlot";

    const char* TypeName() const override { return "BackgroundSlots"; }

    // Starts a new background.
    UIButton* backgroundPlus = nullptr;
    // The widget pool, in no particular order; it never shrinks, and holds the widgets of the
    // rows that can show at once.
    std::vector<BackgroundSlot*> slots;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the plus button and makes the spacers of the rows without widgets.
    void Awake() override;
    // Moves the widgets to the records that scrolled into reach.
    void LateUpdate() override;

    // Shows the saved backgrounds, newest first, whose rows are in or near the viewport, and
    // hides the rest of the pool.
    void Refresh();
    // Unmarks every widget, then marks `slot`.
    void OnSlotSelected(BackgroundSlot* slot);
    // Shows the background after `slot` in the studio (wrapping to the first); nothing when
    // only one background is listed.
    void SelectNextSlot(BackgroundSlot* slot);

  private:
    // The records that have widgets.
    SlotWindow window;
    // The parent of the widgets.
    engine::Node* content = nullptr;
};
