/*
 * Turns presses, drags, wheel notches and arrow keys into a value within a range, and shows it
 * through the anchors of a fill and a handle node. Pointer input becomes a 0..1 position in
 * UpdateDrag, while wheel and keys become whole steps in Step; both end in Set, which clamps,
 * updates the visuals and then notifies. Keys count only while the event system has the slider
 * selected, which a press brings about. The range may be written backwards, with the minimum above
 * the maximum.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

float& AxisOf(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Sets anchors only when they change, so that an idle slider costs no transform updates.
void SetAnchors(RectTransform& r, Vec2 min, Vec2 max) {
    // Exact comparison is enough, because an unchanged value yields the same anchors again.
    if (r.AnchorMin() != min) r.SetAnchorMin(min);
    if (r.AnchorMax() != max) r.SetAnchorMax(max);
}

}  // namespace

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v) || v == minValue) return;
    minValue = v;
    Set(value, true);
    // Needed even when the value stays, as Set then returns early: a value of 5 in 0..10 sits at
    // 0.5, but at 0.25 once the maximum is 20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v) || v == maxValue) return;
    maxValue = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (v == wholeNumbers) return;
    wholeNumbers = v;
    // Switching whole numbers on rounds at once, so 2.6 becomes 3 and is reported; switching them
    // off leaves the value as it is.
    Set(value, true);
    UpdateVisuals();
}

float Slider::StepSize() const {
    return wholeNumbers ? 1.0f : std::fabs(maxValue - minValue) / 10;
}

float Slider::Clamped(float v) const {
    // std::clamp needs its bounds in order, and the range may run backwards.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range, so the result is held to the whole numbers inside it. With
    // 0..3.6, a value of 3.6 rounds to 4 and comes back to 3.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::Set(float v, bool notify) {
    // Clamping does not remove NaN, and NaN never equals the stored value, so it has to be stopped
    // here.
    if (!std::isfinite(v)) {
        Log::WarningF("Slider '{}': value {} ignored", GetNode() ? GetNode()->Name() : "", v);
        return;
    }
    const float next = Clamped(v);
    if (next == value) return;
    // Value and visuals are updated before listeners run, so a listener that reads the slider sees
    // the new state.
    value = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also right for a backward range: with minimum 10, maximum 0 and value 7, -3 / -10 gives 0.3.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// The range's stepping still applies: 0.27 of 0..10 is 2.7, which becomes 3 with whole numbers.
void Slider::SetNormalizedValue(float n) {
    n = std::clamp(n, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::SetDirection(Direction d) {
    direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(Node* n) {
    fillRect = n;
    UpdateVisuals();
}

void Slider::SetHandleRect(Node* n) {
    handleRect = n;
    UpdateVisuals();
}

int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

// Positions count from the left and from the bottom, so the two directions that start at the right
// or top are mirrored.
bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

// The fill spans from the starting end to the value, and the handle's two anchors meet at the
// value. At 0.3 from right to left, the fill covers 0.7..1 and the handle sits at 0.7. Across the
// axis both keep the full 0..1.
void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Axis();
    if (Node* fill = fillRect.Get()) {
        Vec2 min{0, 0}, max{1, 1};
        if (Reversed())
            AxisOf(min, axis) = 1 - n;
        else
            AxisOf(max, axis) = n;
        SetAnchors(fill->Rect(), min, max);
    }
    if (Node* handle = handleRect.Get()) {
        Vec2 min{0, 0}, max{1, 1};
        AxisOf(min, axis) = AxisOf(max, axis) = Reversed() ? 1 - n : n;
        SetAnchors(handle->Rect(), min, max);
    }
}

// Measures the pointer in the parent of the handle, or else of the fill, because their anchors are
// fractions of that parent. With neither, the slider's own rectangle serves.
void Slider::UpdateDrag(const PointerEventData& e) {
    Node* area = GetNode();
    if (Node* h = handleRect.Get(); h && h->Parent())
        area = h->Parent();
    else if (Node* f = fillRect.Get(); f && f->Parent())
        area = f->Parent();
    const engine::Rect r = area->Rect().LocalRect();
    Vec2 local = area->Rect().WorldToLocal(e.position) - grabOffset;
    const int axis = Axis();
    const float size = axis == 0 ? r.width : r.height;
    // An area without length cannot place the pointer; the value stays.
    if (size <= 0) return;
    // With an area from -100 and 200 long, a local 50 gives 0.75, or 0.25 when reversed.
    const float t = std::clamp((AxisOf(local, axis) - (axis == 0 ? r.x : r.y)) / size, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    if (EventSystem::CurrentSelected() != GetNode()) EventSystem::SetSelected(GetNode());
    // Clears the offset of an earlier grab, which would otherwise shift a press beside the handle.
    grabOffset = {};
    if (Node* h = handleRect.Get()) {
        const Vec2 local = h->Rect().WorldToLocal(e.position);
        const engine::Rect hr = h->Rect().LocalRect();
        if (hr.Contains(local)) {
            // Grabbing the handle keeps it under the finger; pressing elsewhere jumps there.
            grabOffset = local - hr.Center();
            // The value stays as it was; only a following drag changes it.
            return;
        }
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    // Checked for each event, so a slider switched off during a drag stops following the pointer.
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // Lets the value follow the pointer's first small movements.
    e.useDragThreshold = false;
}

void Slider::Step(int steps) {
    if (steps == 0) return;
    // The value grows from min to max whichever way the range is written.
    const float sign = maxValue >= minValue ? 1.0f : -1.0f;
    // With minimum 10 and maximum 0 in whole numbers, one step up takes 4 to 3. Set stops the
    // value at the ends.
    SetValue(value + sign * StepSize() * steps);
}

void Slider::OnScroll(PointerEventData& e) {
    if (!IsInteractable()) return;
    const Vec2 d = e.scrollDelta;
    wheelRemainder += std::fabs(d.x) > std::fabs(d.y) ? d.x : d.y;
    // Three movements of 0.4 add up to 1.2: one step is taken and 0.2 kept. Truncating toward zero
    // treats both directions alike.
    const float notches = std::trunc(wheelRemainder);
    wheelRemainder -= notches;
    Step(int(notches));
}

void Slider::OnSelect() {
    focused = true;
}

void Slider::OnDeselect() {
    focused = false;
}

void Slider::Update() {
    if (!focused || !IsInteractable()) return;
    const bool horizontal = Axis() == 0;
    // Each key counts 0 or 1, so opposite keys pressed in the same frame cancel out.
    const int forward = horizontal
                            ? Input::GetKeyDown(KeyCode::Right) - Input::GetKeyDown(KeyCode::Left)
                            : Input::GetKeyDown(KeyCode::Up) - Input::GetKeyDown(KeyCode::Down);
    // Keeps the handle moving the way the arrow points: right to left, the Right key lowers the
    // value and so moves the handle right.
    Step(Reversed() ? -forward : forward);
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(Slider, "Selectable",
                      {{"min", Number},
                       {"max", Number},
                       {"wholeNumbers", Bool},
                       {"fillRect", Node},
                       {"handleRect", Node},
                       {"direction", Text},
                       {"value", Number}})

void Slider::Configure(const nlohmann::json& f, LayoutBinder& binder) {
    Selectable::Configure(f, binder);
    // The range and stepping are read before the value, which is clamped by them.
    minValue = LayoutBinder::Float(f, "min", minValue);
    maxValue = LayoutBinder::Float(f, "max", maxValue);
    wholeNumbers = LayoutBinder::Bool(f, "wholeNumbers", wholeNumbers);
    if (f.contains("fillRect")) fillRect = binder.FindNode(f, "fillRect");
    if (f.contains("handleRect")) handleRect = binder.FindNode(f, "handleRect");
    const std::string d = LayoutBinder::String(f, "direction", "LeftToRight");
    if (d == "LeftToRight")
        direction = Direction::LeftToRight;
    else if (d == "RightToLeft")
        direction = Direction::RightToLeft;
    else if (d == "BottomToTop")
        direction = Direction::BottomToTop;
    else if (d == "TopToBottom")
        direction = Direction::TopToBottom;
    else
        Log::WarningF("{}: unknown slider direction '{}' on '{}'", binder.Source(), d,
                      GetNode()->Name());
    // Fits the current value to the new range before it serves as the default: with 5..10 and no
    // "value" field, 0 becomes 5. It also holds when Set refuses a non-finite field. Neither step
    // notifies listeners.
    value = Clamped(value);
    SetValueWithoutNotify(LayoutBinder::Float(f, "value", value));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Configure may have changed range, direction or nodes without moving the anchors, so they are
    // placed here.
    UpdateVisuals();
}

void Slider::OnDisable() {
    Selectable::OnDisable();
    wheelRemainder = 0;
    // Gives up the selection only while this slider still holds it, so that another widget's
    // selection is not cleared.
    if (focused && EventSystem::CurrentSelected() == GetNode()) EventSystem::SetSelected(nullptr);
    focused = false;
}

MIMBREL_REGISTER_COMPONENT(Slider)

}  // namespace engine
