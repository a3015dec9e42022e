#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/WeakHandle.h"
#include "engine/tween/Tween.h"
#include "persistence/SaveDataEntity.h"

class Entity;
class UIButton;

namespace engine {
class Canvas;
class LayoutBinder;
class Node;
class Slider;
}  // namespace engine

// The menu of the selected entity, one per background on its own canvas just above the entity.
// It follows the entity every frame (position, size and unsigned scale, never its rotation or
// mirroring), frames it with a pulsing guide, and offers a rotation slider in fixed steps, a
// mirror button and a delete button that keep their size on the screen. Two fingers anywhere
// pinch the entity larger or smaller; on desktop the mouse wheel over it does the same and the
// Delete key removes it. The first selection ever shows a pinch demonstration.
//
// Layout fields (node names): "sizeGuide", "sizeMark", "tutorialFinger1", "tutorialFinger2",
// "rotateSlider" (a Slider), "deleteButton", "reverseButton" (UIButtons).
class SelectedObjectMenu : public engine::Component {
  public:
    // Smallest width and height of the menu, in its own units.
    static constexpr float MinSize = 200.0f;
    // Scale change per pixel the two fingers move apart or together.
    static constexpr float PinchScalePerPixel = 0.001f;
    // Scale change per notch of the mouse wheel (a notch counts as 50 pixels of pinch).
    static constexpr float WheelScalePerNotch = 0.05f;
    // Limits of the entity's (unsigned, uniform) scale.
    static constexpr float MinScale = 0.5f;
    static constexpr float MaxScale = 1.7f;
    // Pulse of the guide (up to this factor) and of the mark (from this factor), per way.
    static constexpr float GuidePulseScale = 1.03f;
    static constexpr float MarkPulseScale = 0.8f;
    static constexpr float PulseSeconds = 0.4f;
    // The pinch demonstration: cycles, length of one spread, pause after it, growth per cycle,
    // and how far each finger picture travels.
    static constexpr int TutorialCycles = 3;
    static constexpr float TutorialSeconds = 0.8f;
    static constexpr float TutorialPauseSeconds = 0.2f;
    static constexpr float TutorialGrowth = 0.15f;
    static constexpr engine::Vec2 TutorialFinger1Move{-34, -50};
    static constexpr engine::Vec2 TutorialFinger2Move{34, 24};

    const char* TypeName() const override { return "SelectedObjectMenu"; }

    engine::WeakHandle<engine::Node> sizeGuide;
    engine::WeakHandle<engine::Node> sizeMark;
    engine::WeakHandle<engine::Node> tutorialFinger1;
    engine::WeakHandle<engine::Node> tutorialFinger2;
    engine::WeakHandle<engine::Slider> rotateSlider;
    engine::WeakHandle<UIButton> deleteButton;
    engine::WeakHandle<UIButton> reverseButton;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Takes the canvas, wires the slider and the buttons, starts the two pulses.
    void Awake() override;
    // Follows the entity shown; takes the pinch, the wheel and the Delete key.
    void Update() override;

    // Shows `target` as the selected entity: the one shown before loses its dimming, the new one
    // is dimmed and framed, the slider shows its rotation and the menu is drawn just above it.
    // Starts the pinch demonstration when it never ran.
    void Initialize(Entity* target);
    // Undims the entity shown and forgets it.
    void Deselected();
    // Places and sizes the menu over the entity (at least MinSize on each side).
    void UpdateTransform();
    // Applies this frame's two-finger pinch, then copies the entity's unsigned scale to the menu
    // and scales its controls back to their size on the screen.
    void UpdateEntityScale();
    // Makes the entity `delta` smaller (larger for a negative delta) within the limits, keeping
    // its mirroring, and reports the change.
    void UpdateEntityScale(float delta);
    // Mirrors the entity.
    void OnClickedReverseButton();
    // Turns the entity to `value` steps clockwise.
    void OnValueChangedRotateSlider(float value);
    // Deletes the entity.
    void OnClickedDeleteButton();

    // The slider value that shows a counter-clockwise rotation of `degrees`.
    static float SliderValueForRotation(float degrees);
    // The pinch step of two fingers at p0 and p1 that moved by d0 and d1 this frame.
    static float PinchDelta(engine::Vec2 p0, engine::Vec2 d0, engine::Vec2 p1, engine::Vec2 d1);

    // The entity shown, or null.
    Entity* GetEntity() const;
    // The menu's canvas.
    engine::Canvas* GetCanvas() const { return canvas.Get(); }
    // True while the pinch demonstration runs.
    bool IsTutorialRunning() const;
    // True from the frame a second finger touches until every finger has lifted: clicks that
    // end such a gesture are not taps.
    bool IsMultiTouchGesture() const { return multiTouchGesture; }
    // True when nothing else takes the keyboard or the wheel: no popup, no cover, no text
    // field being edited.
    static bool DesktopInputFree();

  private:
    // The pinch demonstration.
    engine::Routine Tutorial();
    // Sets the entity's unsigned scale to `scale` (clamped), keeping its mirroring; true when
    // it changed.
    bool SetEntityScale(float scale);
    // Shows or hides both finger pictures.
    void SetFingersShown(bool shown);
    // Shows or hides the main scene's touch cover.
    static void SetCoverShown(bool shown);
    // The wheel turned over the entity this frame: scales it like a pinch.
    void TakeWheel();
    // The delete and mirror buttons and the rotation slider.
    std::vector<engine::Node*> Controls() const;
    // Puts each control at its place in the template, then moves those reaching past an edge of
    // the screen back onto it, so they stay within reach next to an entity at the edge.
    void KeepControlsOnScreen();

    // Kinds of gesture whose changes make one step each: a pinch, a burst of wheel notches, a
    // drag of the rotation slider.
    enum class Gesture { None, Pinch, Wheel, Rotate };
    // Runs `change` on the entity shown and records it as part of the step of the `gesture` now
    // going on (a new step when another gesture, or none, went before).
    void RecordGesture(Gesture gesture, const std::function<void()>& change);
    // Ends the gesture going on once its fingers lifted or its wheel rested.
    void EndGestureWhenIdle();

    engine::WeakHandle<Entity> entity;
    engine::WeakHandle<engine::Canvas> canvas;
    // The gesture going on, its merge key, and when it last changed the entity.
    Gesture gesture = Gesture::None;
    int64_t gestureKey = 0;
    double gestureTime = 0;
    // The last merge key given out.
    static inline int64_t lastGestureKey = 0;
    // The size guide's and the size mark's endless pulses.
    engine::Tween guidePulse;
    engine::Tween markPulse;
    engine::RoutineRef tutorial;
    bool multiTouchGesture = false;
    // Each control's anchored position in the template.
    std::vector<std::pair<engine::WeakHandle<engine::Node>, engine::Vec2>> controlHomes;
};
