#pragma once

#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

class Graphic;
class Node;

// Turns this frame's pointer input into UI events. For every pointer transition it finds the
// topmost graphic under the point (front to back through the canvases' draw order, only graphics
// that catch rays, with their alpha thresholds and clip areas) and delivers to the nearest node
// at or above it that handles the event: pointer down, up, click (down and up on the same
// handler with no drag in between), initialise-potential-drag, begin drag (once the pointer
// moved past the drag threshold), drag, end drag, enter and exit, and wheel scroll. Each pointer
// is tracked on its own, so several fingers work at once; nodes are held by weak handles, so a
// pressed node that is destroyed simply receives nothing more.
//
// The frame loop calls Process() once per frame after the input events and before the updates.
class EventSystem {
  public:
    // Places the root canvases and runs the layout pass, then delivers the events of this frame's
    // pointer transitions and wheel movement.
    static void Process();

    // True when the pointer's last position lies over a graphic that catches rays.
    static bool IsPointerOverUI(int pointerId);
    // The topmost graphic catching rays at a screen point, or null.
    static Graphic* Raycast(Vec2 screenPoint);
    // Every graphic catching rays at a screen point, front to back.
    static std::vector<Graphic*> RaycastAll(Vec2 screenPoint);

    // The selected object (a text field being edited), or null.
    static Node* CurrentSelected();
    // Changes the selected object; the old one is told OnDeselect, the new one OnSelect.
    static void SetSelected(Node* node);
    // True while SetSelected is telling the old and new objects.
    static bool AlreadySelecting();

    // Distance in logical pixels a pressed pointer travels before a drag starts (10 by default).
    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    // Forgets every pointer and the selection (tests and restarts).
    static void Reset();
};

}  // namespace engine
