#pragma once

#include <functional>

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

// The app's button: reports click, press and release through stored actions and plays the
// button sound on every press while the "sound" option is on. Its node needs a graphic that
// catches rays. Owners set the actions; an action that is not set is skipped.
class UIButton : public engine::Component,
                 public engine::IPointerClickHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
  public:
    // A parameterless action stored on the button.
    using Action = std::function<void()>;

    // Name of the effect every press plays.
    static constexpr const char* SoundName = "SoundButton";

    const char* TypeName() const override { return "UIButton"; }

    // Run on a click, a press and a release.
    Action onPointerClick;
    Action onPointerDown;
    Action onPointerUp;

    // Runs onPointerClick.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Plays the button sound (option "sound" on), then runs onPointerDown.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Runs onPointerUp.
    void OnPointerUp(engine::PointerEventData& eventData) override;

  protected:
    // Runs `action` when it is set.
    static void Run(const Action& action);
};
