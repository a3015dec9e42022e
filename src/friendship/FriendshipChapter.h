#pragma once

#include <vector>

#include "app/Popup.h"
#include "engine/scene/WeakHandle.h"

class ChapterSelectButton;
class UIButton;

namespace engine {
class LayoutBinder;
class Node;
}  // namespace engine

// The episode selector of the friendship story: eight episode buttons, the open ones playable,
// the current one marked with a bobbing cursor, the locked ones grey.
//
// Layout fields (node names): "buttonRoot" (the parent of the buttons), "closeButton" (a
// UIButton).
class FriendshipChapter : public Popup<FriendshipChapter> {
  public:
    // Name of the button template.
    static constexpr const char* ButtonTemplate = "ChapterSelectButton";

    const char* TypeName() const override { return "FriendshipChapter"; }

    engine::Node* buttonRoot = nullptr;
    UIButton* closeButton = nullptr;
    // The episode buttons, in episode order.
    std::vector<engine::WeakHandle<ChapterSelectButton>> buttons;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the close button and makes the eight buttons.
    void InitializeSelf() override;
    // Shows every button's state.
    void OnOpened() override;
};
