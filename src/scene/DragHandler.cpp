#include "scene/DragHandler.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/widgets/InputField.h"
#include "scene/Entity.h"
#include "scene/ManipulationSetting.h"

MIMBREL_REGISTER_COMPONENT(DragHandler)

void DragHandler::Awake() {
    entity = GetNode()->GetComponent<Entity>();
    inputField = GetNode()->GetComponent<engine::InputField>();
}

bool DragHandler::IsMultiTouch() {
    return engine::Input::TouchCount() > 1;
}

void DragHandler::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (IsMultiTouch()) return;
    Entity* own = entity.Get();
    if (!own || !ManipulationSetting::Select(own)) return;
    GetNode()->SetAsLastSibling();
    isSelected = true;
}

void DragHandler::OnBeginDrag(engine::PointerEventData& eventData) {
    if (IsMultiTouch() || !isSelected) return;
    // The studio and the editing background lie on screen-space canvases: a screen point is
    // the world point under it. The offset counts from where the finger went down, so the
    // entity does not lag behind by the distance that started the drag.
    offset = eventData.pressPosition - GetNode()->Rect().WorldPosition();
    dragging = true;
    if (Entity* own = entity.Get()) dragStart = own->Save();
    if (engine::InputField* field = inputField.Get()) field->SetEnabled(false);
}

void DragHandler::OnDrag(engine::PointerEventData& eventData) {
    if (IsMultiTouch() || !isSelected || !dragging) return;
    // The entity's centre stays on the screen (a mouse may leave the window while dragging),
    // so that it can always be picked again.
    const engine::Vec2 wanted = eventData.position - offset;
    GetNode()->Rect().SetWorldPosition(
        {std::clamp(wanted.x, 0.0f, static_cast<float>(engine::Screen::Width())),
         std::clamp(wanted.y, 0.0f, static_cast<float>(engine::Screen::Height()))});
}

void DragHandler::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    // A drag that began always ends here, even when a second finger joined meanwhile, so the
    // text field never stays switched off.
    if (!dragging) return;
    dragging = false;
    if (inputField.Get()) StartCoroutine(EnableInputFieldNextFrame());
    if (!isSelected) return;
    ManipulationSetting::RecordChange(entity.Get(), dragStart);
    ManipulationSetting::ReportChange();
}

engine::Routine DragHandler::EnableInputFieldNextFrame() {
    co_await engine::NextFrame{};
    if (engine::InputField* field = inputField.Get()) field->SetEnabled(true);
}
