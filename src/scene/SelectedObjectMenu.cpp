/*
 * Lays a frame with delete, mirror and rotate controls over the selected entity and turns pinch,
 * wheel, slider, buttons and the Delete key into changes to it. Initialize takes a new entity;
 * from then on Update follows it, first in position and size, then in scale. Continuous input goes
 * through RecordGesture, which merges a whole gesture into one history step, while storing goes
 * through ManipulationSetting::ReportChange. The entity is held weakly and read through GetEntity,
 * so work on it stops when it is gone. A coroutine demonstrates scaling until it has once run to
 * its end.
 */
#include "scene/SelectedObjectMenu.h"

#include <algorithm>
#include <cmath>

#include "app/MainScene.h"
#include "app/PopupManager.h"
#include "data/GameConst.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Slider.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"
#include "scene/Entity.h"
#include "scene/ManipulationSetting.h"

MIMBREL_REGISTER_COMPONENT(SelectedObjectMenu)
MIMBREL_LAYOUT_FIELDS(SelectedObjectMenu, "",
                      {{"sizeGuide", Node, true},
                       {"sizeMark", Node, true},
                       {"tutorialFinger1", Node, true},
                       {"tutorialFinger2", Node, true},
                       {"rotateSlider", Node, true},
                       {"deleteButton", Node, true},
                       {"reverseButton", Node, true}})

namespace {

// Scales below this are treated as this when the controls are scaled back, so that a flattened
// entity never divides by zero.
constexpr float SmallestDivisor = 0.01f;

// How many of the menu parent's units one unit of the entity's parent spans.
float UnitRatio(const engine::Node* entityParent, const engine::Node* menuParent) {
    if (!entityParent || !menuParent) return 1.0f;
    // A determinant gives the area scale, so its root is the length scale: a parent at twice the
    // menu parent's scale gives 4 / 1 and a ratio of 2. Mirroring makes it negative, hence the
    // absolute value.
    const float entityArea = std::abs(entityParent->Rect().WorldMatrix().Determinant());
    const float menuArea = std::abs(menuParent->Rect().WorldMatrix().Determinant());
    if (entityArea <= 0 || menuArea <= 0) return 1.0f;
    return std::sqrt(entityArea / menuArea);
}

// True when `node` lies in the subtree of `root`.
bool IsBelow(const engine::Node* node, const engine::Node* root) {
    for (const engine::Node* n = node; n; n = n->Parent())
        if (n == root) return true;
    return false;
}

}  // namespace

void SelectedObjectMenu::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    sizeGuide = binder.FindNode(fields, "sizeGuide");
    sizeMark = binder.FindNode(fields, "sizeMark");
    tutorialFinger1 = binder.FindNode(fields, "tutorialFinger1");
    tutorialFinger2 = binder.FindNode(fields, "tutorialFinger2");
    rotateSlider = binder.Find<engine::Slider>(fields, "rotateSlider");
    deleteButton = binder.Find<UIButton>(fields, "deleteButton");
    reverseButton = binder.Find<UIButton>(fields, "reverseButton");
}

void SelectedObjectMenu::Awake() {
    canvas = GetNode()->GetComponent<engine::Canvas>();
    engine::WeakHandle<SelectedObjectMenu> self(this);
    if (engine::Slider* slider = rotateSlider.Get())
        slider->onValueChanged.AddListener([self](float value) {
            if (SelectedObjectMenu* menu = self.Get()) menu->OnValueChangedRotateSlider(value);
        });
    if (UIButton* button = deleteButton.Get())
        button->onPointerClick = [self] {
            SelectedObjectMenu* menu = self.Get();
            // Lifting a finger after a pinch may end on a button, which must not count as a click.
            if (menu && !menu->IsMultiTouchGesture()) menu->OnClickedDeleteButton();
        };
    if (UIButton* button = reverseButton.Get())
        button->onPointerClick = [self] {
            SelectedObjectMenu* menu = self.Get();
            if (menu && !menu->IsMultiTouchGesture()) menu->OnClickedReverseButton();
        };
    if (engine::Node* guide = sizeGuide.Get()) {
        const engine::Vec2 scale = guide->Rect().LocalScale();
        guidePulse = engine::Tween::Scale(guide, scale * GuidePulseScale, PulseSeconds)
                         .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (engine::Node* mark = sizeMark.Get()) {
        const engine::Vec2 scale = mark->Rect().LocalScale();
        // The mark starts at its pulsed scale and tweens to its layout scale, the reverse of the
        // guide.
        mark->Rect().SetLocalScale(scale * MarkPulseScale);
        markPulse =
            engine::Tween::Scale(mark, scale, PulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Homes are taken here, before KeepControlsOnScreen can move a control; later shifts are
    // measured from them.
    for (engine::Node* control : Controls())
        controlHomes.emplace_back(control, control->Rect().AnchoredPosition());
    SetFingersShown(false);
}

std::vector<engine::Node*> SelectedObjectMenu::Controls() const {
    std::vector<engine::Node*> out;
    for (engine::Node* control : {deleteButton.Get() ? deleteButton->GetNode() : nullptr,
                                  reverseButton.Get() ? reverseButton->GetNode() : nullptr,
                                  rotateSlider.Get() ? rotateSlider->GetNode() : nullptr})
        if (control) out.push_back(control);
    return out;
}

void SelectedObjectMenu::KeepControlsOnScreen() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    for (auto& [handle, home] : controlHomes) {
        engine::Node* control = handle.Get();
        if (!control) continue;
        engine::RectTransform& rect = control->Rect();
        // Starting from home each time keeps shifts from adding up and lets a control return once
        // there is room.
        rect.SetAnchoredPosition(home);
        engine::Vec2 corners[4];
        rect.WorldCorners(corners);
        engine::Vec2 low = corners[0], high = corners[0];
        for (const engine::Vec2& c : corners) {
            low = {std::min(low.x, c.x), std::min(low.y, c.y)};
            high = {std::max(high.x, c.x), std::max(high.y, c.y)};
        }
        // World positions are compared with screen pixels here. On a screen 1080 wide, a control
        // from 1050 to 1130 moves by -50, and one starting at -20 moves by 20. One that overhangs
        // both sides is lined up with the low edge.
        const auto push = [](float lowEdge, float highEdge, float limit) {
            if (lowEdge < 0) return -lowEdge;
            if (highEdge > limit) return limit - highEdge;
            return 0.0f;
        };
        const engine::Vec2 shift{push(low.x, high.x, width), push(low.y, high.y, height)};
        if (shift.x != 0 || shift.y != 0) rect.SetWorldPosition(rect.WorldPosition() + shift);
    }
}

void SelectedObjectMenu::Update() {
    // The pulses rest while the menu's canvas is off, so that they keep no frames coming.
    const bool shown = canvas.Get() && canvas->Enabled();
    for (engine::Tween* pulse : {&guidePulse, &markPulse})
        if (shown && !pulse->IsPlaying())
            pulse->Play();
        else if (!shown && pulse->IsPlaying())
            pulse->Pause();
    const int touches = engine::Input::TouchCount();
    // Set by a second finger and cleared only when all are up, so the last finger of a pinch still
    // counts as part of it.
    if (touches > 1) multiTouchGesture = true;
    if (touches == 0) multiTouchGesture = false;
    // Ended before new input is read, so that this input starts a step of its own.
    EndGestureWhenIdle();
    if (!GetEntity()) return;
    UpdateTransform();
    UpdateEntityScale();
    TakeWheel();
    if (GetEntity() && engine::Input::GetKeyDown(engine::KeyCode::Delete) && DesktopInputFree())
        OnClickedDeleteButton();
}

void SelectedObjectMenu::Initialize(Entity* target) {
    // The former entity hears of its deselection first, even when the same one is selected again.
    // Clearing the gesture keeps changes to the new entity out of the former one's step.
    Deselected();
    gesture = Gesture::None;
    entity = target;
    if (!target) return;
    target->OnSelected();
    UpdateTransform();
    // Set without notifying, since the listener would turn the entity and store the setting merely
    // because it was selected.
    if (engine::Slider* slider = rotateSlider.Get())
        slider->SetValueWithoutNotify(
            SliderValueForRotation(target->GetNode()->Rect().LocalRotation()));
    if (engine::Canvas* own = canvas.Get()) own->SetSortingOrder(target->SortingOrder() + 1);
    if (!SaveData::Instance()->option.scaleTutorialCompleted) {
        // A demonstration already running is left to notice the new entity and end by itself.
        if (!IsTutorialRunning()) tutorial = StartCoroutine(Tutorial());
    } else {
        SetFingersShown(false);
    }
    UpdateEntityScale();
}

void SelectedObjectMenu::Deselected() {
    if (Entity* shown = entity.Get()) shown->OnDeselected();
    entity = nullptr;
}

void SelectedObjectMenu::UpdateTransform() {
    Entity* shown = GetEntity();
    if (!shown) return;
    const engine::RectTransform& target = shown->GetNode()->Rect();
    engine::RectTransform& own = Rect();
    own.SetWorldPosition(target.WorldMatrix().Apply(target.LocalRect().Center()));
    const float unit = UnitRatio(shown->GetNode()->Parent(), GetNode()->Parent());
    // The entity's own scale is not applied here; it follows in UpdateEntityScale as the menu's
    // scale. An entity 200 wide with a ratio of 0.5 gives 100, raised to MinSize when that is
    // larger.
    const engine::Vec2 entitySize = target.Size() * unit;
    const engine::Vec2 size{std::max(entitySize.x, MinSize), std::max(entitySize.y, MinSize)};
    own.SetSizeDelta(size);
    if (engine::Node* guide = sizeGuide.Get()) guide->Rect().SetSizeDelta(size);
}

void SelectedObjectMenu::UpdateEntityScale() {
    Entity* shown = GetEntity();
    if (!shown) return;
    if (engine::Input::TouchCount() == 2) {
        // A finger that just touched down has not moved yet (the mouse would report the jump from
        // where it last was).
        const auto moved = [](const engine::Touch& t) {
            return t.phase == engine::TouchPhase::Began ? engine::Vec2{} : t.deltaPosition;
        };
        const engine::Touch a = engine::Input::GetTouch(0);
        const engine::Touch b = engine::Input::GetTouch(1);
        const float delta = PinchDelta(a.position, moved(a), b.position, moved(b));
        if (delta != 0) RecordGesture(Gesture::Pinch, [&] { UpdateEntityScale(delta); });
    }
    const engine::Vec2 scale = shown->GetNode()->Rect().LocalScale();
    // Absolute, so that a mirrored entity does not mirror the menu's controls.
    const engine::Vec2 menuScale{std::abs(scale.x), std::abs(scale.y)};
    Rect().SetLocalScale(menuScale);
    // Cancels the menu's scale so that the controls keep their size: at 2 they get 0.5. A scale of
    // 0 counts as 0.01 and gives 100.
    const engine::Vec2 back{1.0f / std::max(menuScale.x, SmallestDivisor),
                            1.0f / std::max(menuScale.y, SmallestDivisor)};
    std::vector<engine::Node*> scaled = Controls();
    scaled.push_back(tutorialFinger1.Get());
    scaled.push_back(tutorialFinger2.Get());
    for (engine::Node* control : scaled)
        if (control) control->Rect().SetLocalScale(back);
    // Comes last, because the corners it measures depend on the scales just set.
    KeepControlsOnScreen();
}

void SelectedObjectMenu::UpdateEntityScale(float delta) {
    Entity* shown = GetEntity();
    if (!shown) return;
    // A positive delta shrinks. At a limit the scale stays the same and nothing is stored,
    // although the fingers go on moving.
    if (SetEntityScale(std::abs(shown->GetNode()->Rect().LocalScale().x) - delta))
        ManipulationSetting::ReportChange();
}

// Applies one scale to both axes within MinScale and MaxScale and keeps the mirroring held in the
// sign of x: at (-1, 1), a request of 1.5 gives (-1.5, 1.5) if the limits allow it. It neither
// records nor stores, so the tutorial can use it without adding history steps.
bool SelectedObjectMenu::SetEntityScale(float scale) {
    Entity* shown = GetEntity();
    if (!shown) return false;
    engine::RectTransform& rect = shown->GetNode()->Rect();
    const engine::Vec2 before = rect.LocalScale();
    const float s = std::clamp(scale, MinScale, MaxScale);
    const engine::Vec2 after{before.x < 0 ? -s : s, s};
    if (after == before) return false;
    rect.SetLocalScale(after);
    return true;
}

void SelectedObjectMenu::OnClickedReverseButton() {
    Entity* shown = GetEntity();
    if (!shown) return;
    engine::RectTransform& rect = shown->GetNode()->Rect();
    const SaveDataEntity before = shown->Save();
    const engine::Vec2 scale = rect.LocalScale();
    rect.SetLocalScale({-scale.x, scale.y});
    // Runs before the step is recorded, so whatever it changes in the saved state is part of the
    // same step.
    shown->OnReversed();
    ManipulationSetting::RecordChange(shown, before);
    ManipulationSetting::ReportChange();
}

void SelectedObjectMenu::OnValueChangedRotateSlider(float value) {
    Entity* shown = GetEntity();
    if (!shown) return;
    // Positive values turn clockwise: a counter-clockwise angle of minus the steps.
    RecordGesture(Gesture::Rotate, [&] {
        shown->GetNode()->Rect().SetLocalRotation(-GameConst::ObjectRotateSnapAngle * value);
    });
    ManipulationSetting::ReportChange();
}

void SelectedObjectMenu::OnClickedDeleteButton() {
    Entity* shown = GetEntity();
    if (!shown) return;
    // Let go first, so that the menu no longer shows the entity while its setting removes it.
    entity = nullptr;
    ManipulationSetting::Remove(shown);
}

float SelectedObjectMenu::SliderValueForRotation(float degrees) {
    // Inverse of the slider's turn. With a snap angle of 15, -45 degrees normalizes to 315 and
    // gives (360 - 315) / 15 = 3, while 90 gives -6.
    const float z = Entity::NormalizeAngle(degrees);
    return z > 180.0f ? (360.0f - z) / GameConst::ObjectRotateSnapAngle
                      : -z / GameConst::ObjectRotateSnapAngle;
}

float SelectedObjectMenu::PinchDelta(engine::Vec2 p0, engine::Vec2 d0, engine::Vec2 p1,
                                     engine::Vec2 d1) {
    // Taking each finger's movement off its position gives the earlier distance. Fingers now at x
    // 100 and 300 that moved by -10 and 10 were 180 apart and are now 200, so the result is -20
    // times PinchScalePerPixel; negative means growth.
    const float previous = ((p0 - d0) - (p1 - d1)).Length();
    const float current = (p0 - p1).Length();
    return (previous - current) * PinchScalePerPixel;
}

Entity* SelectedObjectMenu::GetEntity() const {
    // An entity whose node is being destroyed already counts as gone, even if the handle still
    // reaches it.
    Entity* shown = entity.Get();
    return shown && !shown->GetNode()->IsDestroying() ? shown : nullptr;
}

bool SelectedObjectMenu::IsTutorialRunning() const {
    return tutorial && !tutorial->Finished();
}

engine::Routine SelectedObjectMenu::Tutorial() {
    const engine::WeakHandle<Entity> shownAtStart = entity;
    // The demonstration ends early when its entity is no longer the one shown.
    const auto stillShown = [this, &shownAtStart] {
        return shownAtStart.Get() && GetEntity() == shownAtStart.Get();
    };
    SetCoverShown(true);
    SetFingersShown(true);
    engine::Node* finger1 = tutorialFinger1.Get();
    engine::Node* finger2 = tutorialFinger2.Get();
    const engine::Vec2 start1 = finger1 ? finger1->Rect().AnchoredPosition() : engine::Vec2{};
    const engine::Vec2 start2 = finger2 ? finger2->Rect().AnchoredPosition() : engine::Vec2{};
    const auto placeFingers = [&](float t) {
        if (engine::Node* f = tutorialFinger1.Get())
            f->Rect().SetAnchoredPosition(start1 + TutorialFinger1Move * t);
        if (engine::Node* f = tutorialFinger2.Get())
            f->Rect().SetAnchoredPosition(start2 + TutorialFinger2Move * t);
    };
    bool completed = true;
    co_await engine::WaitForFixedUpdate{};
    for (int cycle = 0; cycle < TutorialCycles && completed; ++cycle) {
        if (!stillShown()) {
            completed = false;
            break;
        }
        // Each cycle gives the entity back exactly the scale it had, even where the limits cut
        // the growth short.
        const engine::Vec2 before = shownAtStart->GetNode()->Rect().LocalScale();
        float elapsed = 0;
        while (true) {
            if (!stillShown()) {
                completed = false;
                break;
            }
            const float stepSeconds = engine::Time::FixedDeltaTime();
            elapsed += stepSeconds;
            placeFingers(std::min(elapsed / TutorialSeconds, 1.0f));
            // Each step adds its share of TutorialGrowth: with steps of 0.02 s and a length of 1
            // s, a fiftieth. It is negative because the call below subtracts it.
            const float step = -TutorialGrowth * stepSeconds / TutorialSeconds;
            SetEntityScale(std::abs(shownAtStart->GetNode()->Rect().LocalScale().x) - step);
            if (elapsed > TutorialSeconds) break;
            co_await engine::WaitForFixedUpdate{};
        }
        if (!completed) {
            if (Entity* shown = shownAtStart.Get()) shown->GetNode()->Rect().SetLocalScale(before);
            break;
        }
        co_await engine::WaitForSeconds{TutorialPauseSeconds};
        placeFingers(0);
        if (Entity* shown = shownAtStart.Get()) shown->GetNode()->Rect().SetLocalScale(before);
    }
    placeFingers(0);
    SetFingersShown(false);
    // Only a full run is remembered; after an early end a later Initialize starts the
    // demonstration again.
    if (completed) {
        SaveData* saveData = SaveData::Instance();
        saveData->option.scaleTutorialCompleted = true;
        saveData->SaveOptions();
    }
    SetCoverShown(false);
}

void SelectedObjectMenu::SetFingersShown(bool shown) {
    for (engine::Node* finger : {tutorialFinger1.Get(), tutorialFinger2.Get()})
        if (finger) finger->SetActive(shown);
}

void SelectedObjectMenu::SetCoverShown(bool shown) {
    if (!MainScene::HasInstance()) return;
    if (engine::Node* cover = MainScene::Instance()->uiCover.Get()) cover->SetActive(shown);
}

bool SelectedObjectMenu::DesktopInputFree() {
    // An open popup, the cover or a focused text field takes precedence, so that Delete pressed
    // while typing does not delete the entity.
    if (!PopupManager::OpenedPopups().empty()) return false;
    if (MainScene::HasInstance())
        if (engine::Node* cover = MainScene::Instance()->uiCover.Get();
            cover && cover->ActiveInHierarchy())
            return false;
    if (engine::Node* selected = engine::EventSystem::CurrentSelected())
        if (engine::InputField* field = selected->GetComponent<engine::InputField>();
            field && field->IsFocused())
            return false;
    return true;
}

void SelectedObjectMenu::TakeWheel() {
    Entity* shown = GetEntity();
    const float notches = engine::Input::MouseScrollDelta().y;
    if (!shown || notches == 0 || !DesktopInputFree()) return;
    // The graphic hit under the pointer decides: over one of the menu's controls or another entity
    // in front, the wheel does nothing.
    engine::Graphic* hit = engine::EventSystem::Raycast(engine::Input::PointerPosition(0));
    if (!hit || !IsBelow(hit->GetNode(), shown->GetNode())) return;
    // Negated because a positive delta shrinks, so positive notches enlarge.
    RecordGesture(Gesture::Wheel, [&] { UpdateEntityScale(-notches * WheelScalePerNotch); });
}

void SelectedObjectMenu::RecordGesture(Gesture kind, const std::function<void()>& change) {
    Entity* shown = GetEntity();
    if (!shown) return;
    // A new kind of gesture takes a fresh key, and changes with an equal key merge into one step:
    // a pinch over 30 frames is undone at once, and a wheel turn after it separately.
    if (gesture != kind) {
        gesture = kind;
        gestureKey = ++lastGestureKey;
    }
    gestureTime = engine::Time::TimeSinceStart();
    const SaveDataEntity before = shown->Save();
    change();
    ManipulationSetting::RecordChange(shown, before, gestureKey);
}

void SelectedObjectMenu::EndGestureWhenIdle() {
    // Each kind has its own end: a pinch when fewer than two fingers are down, a turn when none
    // is, and the wheel, which has no release, after a pause longer than WheelBurstSeconds since
    // its last notch.
    switch (gesture) {
        case Gesture::Pinch:
            if (engine::Input::TouchCount() < 2) gesture = Gesture::None;
            break;
        case Gesture::Rotate:
            if (engine::Input::TouchCount() == 0) gesture = Gesture::None;
            break;
        case Gesture::Wheel:
            if (engine::Time::TimeSinceStart() - gestureTime > GameConst::WheelBurstSeconds)
                gesture = Gesture::None;
            break;
        case Gesture::None:
            break;
    }
}
