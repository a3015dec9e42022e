#pragma once

#include "engine/core/Vec2.h"
#include "engine/widgets/Event.h"
#include "engine/widgets/Selectable.h"

namespace engine {

class Node;

// A value between a minimum and a maximum that the user sets by pressing or dragging along the
// slider. The value is always clamped to the range and, with whole numbers, rounded; a fill
// rectangle grows with the value and a handle rectangle follows it (both by their anchors).
// With a mouse and keyboard, the wheel over the slider and, once it was pressed, the arrow keys
// along its direction move the value by one step per notch or press.
class Slider : public Selectable,
               public IDragHandler,
               public IInitializePotentialDragHandler,
               public IScrollHandler,
               public ISelectHandler,
               public IDeselectHandler {
  public:
    // Which way the value grows.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    const char* TypeName() const override { return "Slider"; }

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // Changing the range or whole-number stepping re-clamps the value (reported when it changes).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool v);
    // What one wheel notch or arrow key press moves: 1 with whole numbers, else a tenth of the
    // range.
    float StepSize() const;

    float Value() const { return value; }
    // Sets the value (clamped and stepped) and reports it when it changed.
    void SetValue(float v) { Set(v, true); }
    // Sets the value without reporting it.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as 0..1 of the range (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    Direction GetDirection() const { return direction; }
    void SetDirection(Direction d);
    Node* FillRect() const { return fillRect.Get(); }
    void SetFillRect(Node* n);
    Node* HandleRect() const { return handleRect.Get(); }
    void SetHandleRect(Node* n);

    // Listeners for a changed value.
    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    // The wheel turned away from the user raises the value, towards the user lowers it; a
    // sideways wheel to the right raises it. Partial notches add up.
    void OnScroll(PointerEventData& e) override;
    // Pressing the slider focuses it for the arrow keys; pressing elsewhere ends that.
    void OnSelect() override;
    void OnDeselect() override;
    // While focused, each press of an arrow key along the slider moves the handle one step that
    // way.
    void Update() override;

    // Reads the Selectable fields and min, max, wholeNumbers, value, fillRect, handleRect and
    // direction ("LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom").
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;
    void OnEnable() override;
    // A slider that goes away gives up the focus.
    void OnDisable() override;

  private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    // Moves the value by `steps` steps (negative: down).
    void Step(int steps);
    int Axis() const;
    bool Reversed() const;

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Direction direction = Direction::LeftToRight;
    WeakHandle<Node> fillRect;
    WeakHandle<Node> handleRect;
    // Where in the handle the pointer grabbed it, so that the handle does not jump.
    Vec2 grabOffset;
    // True while the event system has the slider selected.
    bool focused = false;
    // Wheel movement not yet worth a whole notch.
    float wheelRemainder = 0;
};

}  // namespace engine
