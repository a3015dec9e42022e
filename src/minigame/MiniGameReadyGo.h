#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Node;
}

// The ready-go countdown over the mini game: "ready" grows in, "go" replaces it at 1.0 s, and
// the overlay hides itself at 1.641 s, which completes it.
//
// Layout fields (node names): "backgroundImage", "goImage", "readyImage".
class MiniGameReadyGo : public engine::Component {
  public:
    // When "go" replaces "ready", and when the overlay hides.
    static constexpr float GoTime = 1.0f;
    static constexpr float EndTime = 1.641f;

    const char* TypeName() const override { return "MiniGameReadyGo"; }

    engine::Node* backgroundImage = nullptr;
    engine::Node* goImage = nullptr;
    engine::Node* readyImage = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;

    // Shows the overlay and starts the countdown.
    void Open();
    // Holds or resumes the countdown (a question is up).
    void SetPaused(bool paused);
    // True once the countdown has ended.
    bool IsCompleted() const { return isCompleted; }

  private:
    bool isCompleted = false;
    engine::Sequence sequence;
};
