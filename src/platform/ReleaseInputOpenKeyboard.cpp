#include "platform/ReleaseInputOpenKeyboard.h"

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/widgets/InputField.h"

MIMBREL_REGISTER_COMPONENT(ReleaseInputOpenKeyboard)

namespace {

// True when `node` lies in the subtree of `root`.
bool IsBelow(const engine::Node* node, const engine::Node* root) {
    // The walk starts at the node itself, so the root counts as below itself.
    for (const engine::Node* n = node; n; n = n->Parent())
        if (n == root) return true;
    return false;
}

}  // namespace

void ReleaseInputOpenKeyboard::Update() {
    if (engine::Input::TouchCount() < 1) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        pressedFields.clear();
        for (engine::InputField* field : FieldsAt(touch.position))
            pressedFields.emplace_back(field);
        pressRecorded = true;
        return;
    }
    if (touch.phase != engine::TouchPhase::Ended) return;
    OpenFieldsAt(touch.position);
    pressRecorded = false;
}

std::vector<engine::InputField*> ReleaseInputOpenKeyboard::FieldsAt(engine::Vec2 position) const {
    std::vector<engine::InputField*> out;
    for (engine::Graphic* hit : engine::EventSystem::RaycastAll(position)) {
        // A picture of another canvas drawn over this one takes the touch: fields under a
        // button stay closed.
        if (!IsBelow(hit->GetNode(), GetNode())) break;
        engine::InputField* field = hit->GetNode()->GetComponentInParent<engine::InputField>();
        // Fields lying under something else of the canvas (a button above a text box) stay
        // closed, and so does a switched-off field (a text box being dragged).
        if (!field || !field->IsActiveAndEnabled()) break;
        // Only the topmost field, the one the touch picked, opens: the keys typed next go
        // there, never into a field it covers.
        out.push_back(field);
        break;
    }
    return out;
}

void ReleaseInputOpenKeyboard::OpenFieldsAt(engine::Vec2 position) {
    for (engine::InputField* field : FieldsAt(position)) {
        // Only a field the touch went down on opens (a touch that began and ended in one frame
        // went down where it ended).
        if (pressRecorded && std::none_of(pressedFields.begin(), pressedFields.end(),
                                          [field](const auto& h) { return h.Get() == field; }))
            continue;
        engine::Node* fieldNode = field->GetNode();
        if (std::find(inputFieldProcessedThisFrame.begin(), inputFieldProcessedThisFrame.end(),
                      fieldNode) != inputFieldProcessedThisFrame.end())
            continue;
        inputFieldProcessedThisFrame.push_back(fieldNode);
        field->SetInteractable(true);
        engine::EventSystem::SetSelected(fieldNode);
        engine::PointerEventData click;
        click.position = position;
        click.pressPosition = position;
        click.pointerPress = fieldNode;
        field->OnPointerClick(click);
        RemoveEndEditListener(field);
        engine::WeakHandle<engine::InputField> handle(field);
        engine::WeakHandle<ReleaseInputOpenKeyboard> self(this);
        const auto id = field->onEndEdit.AddListener([self, handle](const std::string&) {
            ReleaseInputOpenKeyboard* owner = self.Get();
            engine::InputField* ended = handle.Get();
            if (owner && ended) owner->OnEndEdit(ended);
        });
        endEditListeners.emplace_back(handle, id);
    }
    inputFieldProcessedThisFrame.clear();
}

void ReleaseInputOpenKeyboard::OnEndEdit(engine::InputField* field) {
    StartCoroutine(CloseField(field));
}

// The weak handle is looked up again after the wait, because the field may be destroyed while the
// routine is suspended. If no selection is in progress, the loop does not wait at all.
engine::Routine ReleaseInputOpenKeyboard::CloseField(engine::WeakHandle<engine::InputField> field) {
    if (engine::InputField* f = field.Get()) {
        f->DeactivateInputField();
        RemoveEndEditListener(f);
    }
    while (engine::EventSystem::AlreadySelecting()) co_await engine::NextFrame{};
    if (engine::InputField* f = field.Get()) f->SetInteractable(false);
}

void ReleaseInputOpenKeyboard::RemoveEndEditListener(engine::InputField* field) {
    // Entries whose field no longer exists are dropped in the same pass; they have no event left
    // to unsubscribe from.
    std::erase_if(endEditListeners, [field](const auto& entry) {
        engine::InputField* listened = entry.first.Get();
        if (listened == field) field->onEndEdit.RemoveListener(entry.second);
        return !listened || listened == field;
    });
}
