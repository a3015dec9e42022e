#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class UIButton;

namespace engine {
class LayoutBinder;
class Node;
class Text;
}  // namespace engine

// One episode of the episode selector: playable (the opened button), current (selected, with a
// bobbing cursor) or locked (closed, its label grey).
//
// Layout fields (node names): "selected", "closed" (groups), "selectedCursor" (a node),
// "chapter" (a text), "opened" (a UIButton).
class ChapterSelectButton : public engine::Component {
  public:
    // The label colour of a locked episode.
    static constexpr engine::Color LockedColor{0.41f, 0.41f, 0.41f, 1};
    // The cursor's resting place and the height it bobs to, back and forth.
    static constexpr engine::Vec2 CursorRest{0, 50};
    static constexpr float CursorBobTo = 30;
    static constexpr float CursorBobSeconds = 0.5f;

    const char* TypeName() const override { return "ChapterSelectButton"; }

    engine::Node* selected = nullptr;
    engine::Node* closed = nullptr;
    engine::Node* selectedCursor = nullptr;
    engine::Text* chapter = nullptr;
    UIButton* opened = nullptr;
    int32_t episodeIndex = 0;
    // Run after a playable episode was chosen, with its index.
    std::function<void(int32_t)> onSelected;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Ends the cursor's bobbing.
    void OnDestroy() override;

    // Stores the episode, wires the opened button and writes the label ("1-3").
    void Initialize(int32_t chapterIndex, int32_t episode);
    // Shows the state for the saved level and the story's current episode.
    void Refresh();
    // Plays this episode in the story.
    void OnClickOpened();
};
