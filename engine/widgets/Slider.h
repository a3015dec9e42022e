#pragma once

#include "engine/core/Vec2.h"
#include "engine/widgets/Event.h"
#include "engine/widgets/Selectable.h"

namespace engine {

class Node;

// A value between a minimum and a maximum that the user sets by pressing or dragging along the
// slider. The value is always clamped to the range and, with whole numbers, rounded; a fill
// rectangle grows with the value and a handle rectangle follows it (both by their anchors).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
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

    // Reads the Selectable fields and min, max, wholeNumbers, value, fillRect, handleRect and
    // direction ("LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom").
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;
    void OnEnable() override;

  private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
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
};

}  // namespace engine
