#pragma once

#include <vector>

#include "editor_ui/SlotWindow.h"
#include "engine/scene/Component.h"

class CharacterSlot;
class UIButton;

namespace engine {
class LayoutBinder;
}

// The list of saved characters, newest first, as pooled "CharacterSlot" widgets, with a plus
// button that starts a new character.
//
// Layout fields (node names): "characterPlus" (a UIButton), "content" (the widgets' parent).
class CharacterSlots : public engine::Component {
  public:
    // The widget template of the user-interface package.
    static constexpr const char* SlotTemplateName = "CharacterSlot";

    const char* TypeName() const override { return "CharacterSlots"; }

    // Starts a new character.
    UIButton* characterPlus = nullptr;
    // The widget pool, in no particular order; it never shrinks, and holds the widgets of the
    // rows that can show at once.
    std::vector<CharacterSlot*> slots;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the plus button and makes the spacers of the rows without widgets.
    void Awake() override;
    // Moves the widgets to the records that scrolled into reach.
    void LateUpdate() override;

    // Shows the saved characters, newest first, whose rows are in or near the viewport, and
    // hides the rest of the pool.
    void Refresh();

  private:
    // The records that have widgets.
    SlotWindow window;
    // The parent of the widgets.
    engine::Node* content = nullptr;
};
