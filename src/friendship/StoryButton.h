#pragma once

#include "platform/ColorTintButton.h"

namespace engine {
class Image;
class LayoutBinder;
}  // namespace engine

// The sub-menu's story button: its click (set by the sub-menu) opens the story; it carries the
// new mark until the story has been opened once.
//
// Layout fields (node names): "newMark" (an image).
class StoryButton : public ColorTintButton {
  public:
    // The story version whose opening clears the new mark.
    static constexpr int32_t StoryVersion = 2;

    const char* TypeName() const override { return "StoryButton"; }

    engine::Image* newMark = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Refreshes an old friendship for the current story version; shows the new mark while the
    // story of this version was not opened.
    void Start() override;
    // Runs the click action, then records the opening and hides the mark.
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Past the first episode, an old friendship gets a fresh line pool from its episode.
    static void DataMigration();
};
