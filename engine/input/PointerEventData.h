#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class Node;

// What a pointer handler learns about the pointer: which finger, where it is now and where it
// went down, its movement this frame, and the node it pressed.
struct PointerEventData {
    // Finger id; the mouse is finger 0.
    int pointerId = 0;
    // Screen position (lower-left origin, y up, logical pixels).
    Vec2 position;
    // Movement since the last event of this pointer.
    Vec2 delta;
    // Where the pointer went down.
    Vec2 pressPosition;
    // The node that received the down event, or null.
    Node* pointerPress = nullptr;
    // The node that received begin-drag, or null.
    Node* pointerDrag = nullptr;
    // True while a drag is in progress.
    bool dragging = false;
    // Mouse wheel scroll of this event (y up).
    Vec2 scrollDelta;
    // Set by a handler to stop the event from travelling further up.
    bool used = false;
    // Cleared by a potential-drag handler that wants the drag to start with the first movement
    // (sliders follow the finger at once).
    bool useDragThreshold = true;
};

}  // namespace engine
