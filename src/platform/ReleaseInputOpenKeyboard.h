#pragma once

#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/WeakHandle.h"
#include "engine/widgets/Event.h"

namespace engine {
class InputField;
class Node;
}  // namespace engine

// Opens the soft keyboard for a text field when a touch on it ends, for fields that stay
// non-interactable at rest: the field becomes interactable, is selected and clicked (which
// starts editing), and when editing ends it is deactivated and made non-interactable again.
// Placed on a canvas; only fields below that canvas are handled, and only where no other
// canvas is drawn over them.
class ReleaseInputOpenKeyboard : public engine::Component {
  public:
    const char* TypeName() const override { return "ReleaseInputOpenKeyboard"; }

    // Opens the field under the first touch when it ends this frame.
    void Update() override;

  private:
    // The field of the topmost picture hit at `position`, when that picture belongs to this
    // canvas and to a field that may open; otherwise none.
    std::vector<engine::InputField*> FieldsAt(engine::Vec2 position) const;
    // Opens the field hit at `position` when the touch went down on it.
    void OpenFieldsAt(engine::Vec2 position);
    // Editing of `field` ended: closes it again.
    void OnEndEdit(engine::InputField* field);
    // Deactivates the field, removes this component's end-edit listener, waits until the event
    // system finished changing its selection, then makes the field non-interactable.
    engine::Routine CloseField(engine::WeakHandle<engine::InputField> field);

    // The field under the first touch when it went down, and whether that was recorded.
    std::vector<engine::WeakHandle<engine::InputField>> pressedFields;
    bool pressRecorded = false;
    // The fields handled in the current step.
    std::vector<engine::Node*> inputFieldProcessedThisFrame;
    // Removes and forgets the end-edit listener this component added to `field`.
    void RemoveEndEditListener(engine::InputField* field);

    // The end-edit listener this component added to each open field.
    std::vector<std::pair<engine::WeakHandle<engine::InputField>,
                          engine::Event<const std::string&>::ListenerId>>
        endEditListeners;
};
