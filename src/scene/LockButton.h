#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/WeakHandle.h"
#include "platform/UIButton.h"

namespace engine {
class Node;
}

// The studio's background lock: a switch that, while on, keeps the background's own entities
// from being picked so that only placed characters move. A click flips it (look and knob) before
// the ordinary button click runs. The state starts off and is not saved.
//
// Layout fields: "locked", "unlocked" (the looks of each state), "handle" (the switch knob).
class LockButton : public UIButton {
  public:
    // Where the knob rests in each state: anchors and pivot, and the offset from them.
    static constexpr engine::Vec2 LockedAnchor{0, 0.5f};
    static constexpr engine::Vec2 LockedPosition{8, 0};
    static constexpr engine::Vec2 UnlockedAnchor{1, 0.5f};
    static constexpr engine::Vec2 UnlockedPosition{-8, 0};

    const char* TypeName() const override { return "LockButton"; }

    engine::WeakHandle<engine::Node> locked;
    engine::WeakHandle<engine::Node> unlocked;
    engine::WeakHandle<engine::Node> handle;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Shows the unlocked state.
    void Awake() override;
    // Flips the lock, then runs the ordinary click.
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // True while the background's entities cannot be picked.
    bool IsLocked() const { return isLocked; }
    // Shows the state `value` (look and knob) without running the click.
    void SetLocked(bool value);

  private:
    bool isLocked = false;
};
