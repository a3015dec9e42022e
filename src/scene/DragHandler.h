#pragma once

#include "engine/core/Vec2.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/WeakHandle.h"
#include "persistence/SaveDataEntity.h"

class Entity;

namespace engine {
class InputField;
}

// Lets one finger pick and move a placed entity: a touch selects it (in the editing background
// or the studio, whichever is shown) and puts it on top of its siblings; a drag that follows
// moves it by the finger's offset. Nothing happens while more than one finger touches, so that
// two fingers only pinch.
class DragHandler : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
  public:
    const char* TypeName() const override { return "DragHandler"; }

    // Takes the entity and the text field (text boxes) of the same node.
    void Awake() override;

    // Selects the entity unless its setting refuses it, and draws it above its siblings.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Remembers where on the entity the finger holds it; a text box stops taking touches as
    // text editing meanwhile.
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    // Moves the entity with the finger.
    void OnDrag(engine::PointerEventData& eventData) override;
    // Reports the move, one step of the history; the text box takes touches again from the next
    // frame on.
    void OnEndDrag(engine::PointerEventData& eventData) override;
    // Another entity was selected or the selection was cleared.
    void OnDeselcted() { isSelected = false; }

    // This entity is the selected one.
    bool IsSelected() const { return isSelected; }
    // True between the start and the end of a drag.
    bool IsDragging() const { return dragging; }

  private:
    // True while more than one finger touches the screen.
    static bool IsMultiTouch();
    // Gives the text field back after the frame in which the drag ended, so that lifting the
    // finger does not open the keyboard.
    engine::Routine EnableInputFieldNextFrame();

    engine::WeakHandle<Entity> entity;
    engine::WeakHandle<engine::InputField> inputField;
    // Finger world position minus the entity's world position at the start of the drag.
    engine::Vec2 offset;
    // The entity's record when the drag began.
    SaveDataEntity dragStart;
    bool isSelected = false;
    bool dragging = false;
};
