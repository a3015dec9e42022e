#pragma once

#include <vector>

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
    // The widget pool, in display order; it never shrinks.
    std::vector<CharacterSlot*> slots;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the plus button.
    void Awake() override;

    // Shows one widget per saved character, newest first, and hides the rest of the pool.
    void Refresh();

  private:
    // The parent of the widgets.
    engine::Node* content = nullptr;
};
