#include "engine/input/EventSystem.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// What the event system remembers about one pointer between its events.
struct PointerState {
    PointerEventData data;
    bool down = false;
    bool eligibleForClick = false;
    // Receives up and click.
    WeakHandle<Node> press;
    // Receives begin drag, drag and end drag.
    WeakHandle<Node> drag;
    // The hit node and its ancestors that were told the pointer entered.
    std::vector<WeakHandle<Node>> hovered;
};

struct EventSystemState {
    std::map<int, PointerState> pointers;
    WeakHandle<Node> selected;
    bool selecting = false;
    float dragThreshold = 10;
};

EventSystemState& State() {
    static EventSystemState state;
    return state;
}

template <typename H>
bool HasHandler(const Node* n) {
    // A node being destroyed counts as having no handler, so the climb in FindHandlerNode goes on
    // to its parent.
    if (n->IsDestroying()) return false;
    for (auto& c : n->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The hit node or its nearest ancestor with an active handler of kind H.
template <typename H>
Node* FindHandlerNode(Node* from) {
    for (Node* n = from; n; n = n->Parent())
        if (HasHandler<H>(n)) return n;
    return nullptr;
}

// Calls `call` on every active handler of kind H on the node. Handlers are gathered first and
// checked again before each call, since a handler may destroy or disable the others.
template <typename H, typename F>
void Execute(Node* node, F call) {
    if (!node || node->IsDestroying()) return;
    std::vector<WeakHandle<Component>> handlers;
    for (auto& c : node->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    for (auto& h : handlers) {
        Component* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<H*>(c));
    }
}

Node* HitNode(Vec2 point) {
    Graphic* g = EventSystem::Raycast(point);
    return g ? g->GetNode() : nullptr;
}

// Run before deliveries because an earlier handler may have destroyed a node: the weak handles are
// read afresh, so the event data holds no stale pointer. Clearing the used flag keeps a mark from
// one event out of the next.
void Prepare(PointerState& s) {
    s.data.pointerPress = s.press.Get();
    s.data.pointerDrag = s.drag.Get();
    s.data.used = false;
}

// Sends exit to the nodes the pointer left and enter to the ones it reached.
void UpdateHover(PointerState& s, Node* hit) {
    // Deepest node first; a null hit leaves the list empty, so nodes still remembered are only
    // left. Moving from child A to its sibling B under P turns {P, A} into {P, B}: A gets exit, B
    // gets enter and P hears nothing.
    std::vector<Node*> now;
    for (Node* n = hit; n; n = n->Parent()) now.push_back(n);
    std::vector<WeakHandle<Node>> before = std::move(s.hovered);
    s.hovered.clear();
    Prepare(s);
    // Leaving goes from the deepest node up, entering from the top down.
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        Node* n = it->Get();
        if (n && std::find(now.begin(), now.end(), n) == now.end())
            Execute<IPointerExitHandler>(n,
                                         [&](IPointerExitHandler& x) { x.OnPointerExit(s.data); });
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        Node* n = *it;
        const bool was =
            std::any_of(before.begin(), before.end(), [&](auto& h) { return h.Get() == n; });
        s.hovered.emplace_back(n);
        if (!was)
            Execute<IPointerEnterHandler>(
                n, [&](IPointerEnterHandler& x) { x.OnPointerEnter(s.data); });
    }
}

void Press(PointerState& s, Vec2 position) {
    s.data.position = position;
    s.data.pressPosition = position;
    s.data.delta = {};
    s.data.dragging = false;
    // Set on every press so that a false from an earlier gesture does not carry over.
    s.data.useDragThreshold = true;
    Node* hit = HitNode(position);
    UpdateHover(s, hit);

    // Pressing anything but the selected object (or a part of it) clears the selection.
    Node* selectable = FindHandlerNode<ISelectHandler>(hit);
    if (selectable != EventSystem::CurrentSelected()) EventSystem::SetSelected(nullptr);

    Node* downNode = FindHandlerNode<IPointerDownHandler>(hit);
    // The node that takes the down event also gets the up; a node that only handles clicks stands
    // in when there is none.
    Node* pressNode = downNode ? downNode : FindHandlerNode<IPointerClickHandler>(hit);
    Node* dragNode = FindHandlerNode<IDragHandler>(hit);
    s.press = pressNode;
    s.drag = dragNode;
    s.down = true;
    s.eligibleForClick = true;
    Prepare(s);
    if (downNode)
        Execute<IPointerDownHandler>(downNode,
                                     [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
    // Read again through the weak handle, since the down handler may have destroyed the node.
    if (Node* d = s.drag.Get()) {
        Prepare(s);
        Execute<IInitializePotentialDragHandler>(
            d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(s.data); });
    }
}

void Move(PointerState& s, Vec2 position, bool isTouch) {
    // Must be taken before the position is overwritten on the next line.
    s.data.delta = position - s.data.position;
    s.data.position = position;
    // Fingers that are not down do not hover.
    if (!isTouch || s.down) UpdateHover(s, HitNode(position));
    if (!s.down) return;
    if (!s.data.dragging && s.drag.Get()) {
        // Measured from the press point, not from the last move: with a threshold of 10, steps of
        // 6 and then 5 in one direction start the drag at 11.
        const float moved = (position - s.data.pressPosition).Length();
        if (!s.data.useDragThreshold || moved >= State().dragThreshold) {
            s.data.dragging = true;
            // Once a drag has begun this press can no longer end in a click, even if the pointer
            // returns to its node.
            s.eligibleForClick = false;
            Prepare(s);
            Execute<IBeginDragHandler>(s.drag.Get(),
                                       [&](IBeginDragHandler& h) { h.OnBeginDrag(s.data); });
            // A drag that another node takes over releases the pressed node.
            Node* press = s.press.Get();
            if (press && press != s.drag.Get()) {
                Prepare(s);
                Execute<IPointerUpHandler>(press,
                                           [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
                // With the handle cleared, Release sends this node neither a second up nor a
                // click.
                s.press = nullptr;
            }
        }
    }
    // Not an else branch: the move that begins a drag also delivers its first drag event.
    if (s.data.dragging) {
        Prepare(s);
        Execute<IDragHandler>(s.drag.Get(), [&](IDragHandler& h) { h.OnDrag(s.data); });
    }
}

void Release(PointerState& s, Vec2 position, bool isTouch) {
    // An up event at a new place first counts as a move, so hover, delta and a pending drag are
    // current before the release.
    if (position != s.data.position) Move(s, position, isTouch);
    if (!s.down) return;
    Node* hit = HitNode(position);
    if (Node* press = s.press.Get()) {
        Prepare(s);
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
    }
    // Fetched a second time because the up handler may have destroyed the node.
    Node* press = s.press.Get();
    // The click handler nearest to the release point must be the pressed node itself, so sliding
    // off a button before letting go cancels the click.
    if (press && s.eligibleForClick && FindHandlerNode<IPointerClickHandler>(hit) == press) {
        Prepare(s);
        Execute<IPointerClickHandler>(press,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
    }
    if (s.data.dragging) {
        if (Node* d = s.drag.Get()) {
            Prepare(s);
            Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(s.data); });
        }
    }
    s.down = false;
    s.eligibleForClick = false;
    s.data.dragging = false;
    s.press = nullptr;
    s.drag = nullptr;
    // A lifted finger leaves everything it was over.
    if (isTouch) UpdateHover(s, nullptr);
}

void Scroll(Vec2 delta) {
    EventSystemState& st = State();
    PointerState& s = st.pointers[0];
    const Vec2 position = Input::PointerPosition(0);
    Node* handler = FindHandlerNode<IScrollHandler>(HitNode(position));
    if (!handler) return;
    s.data.position = position;
    s.data.scrollDelta = delta;
    Prepare(s);
    Execute<IScrollHandler>(handler, [&](IScrollHandler& h) { h.OnScroll(s.data); });
    // Cleared so that later events of this pointer do not carry an old wheel movement.
    s.data.scrollDelta = {};
}

}  // namespace

void EventSystem::Process() {
    // Hit tests need the rectangles of this frame (the caller rebuilt marked layouts first).
    Canvas::PlaceRootCanvases();
    EventSystemState& st = State();
    // A copy: handlers may feed input while the events are replayed.
    const std::vector<Input::PointerEvent> events = Input::PointerEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        const Input::PointerEvent& e = events[i];
        // Of several moves in a row only the last counts, as one move per frame would.
        if (e.kind == Input::PointerEvent::Kind::Move && i + 1 < events.size() &&
            events[i + 1].kind == Input::PointerEvent::Kind::Move &&
            events[i + 1].pointerId == e.pointerId)
            continue;
        PointerState& s = st.pointers[e.pointerId];
        s.data.pointerId = e.pointerId;
        const bool isTouch = e.pointerId != 0;
        switch (e.kind) {
            case Input::PointerEvent::Kind::Down:
                Press(s, e.position);
                break;
            case Input::PointerEvent::Kind::Move:
                Move(s, e.position, isTouch);
                break;
            case Input::PointerEvent::Kind::Up:
                Release(s, e.position, isTouch);
                break;
        }
    }
    if (const Vec2 wheel = Input::MouseScrollDelta(); wheel != Vec2{}) Scroll(wheel);
    // Lifted fingers are forgotten; the mouse stays.
    std::erase_if(st.pointers, [](auto& kv) { return kv.first != 0 && !kv.second.down; });
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    if (!Input::HasPointer(pointerId)) return false;
    return Raycast(Input::PointerPosition(pointerId)) != nullptr;
}

Graphic* EventSystem::Raycast(Vec2 screenPoint) {
    const std::vector<Graphic*> graphics = Canvas::GraphicsInDrawOrder();
    // What is drawn last lies on top, so walking backwards makes the first hit the topmost one.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->RaycastTarget() || !g->IsActiveAndEnabled()) continue;
        if (g->Raycast(screenPoint)) return g;
    }
    return nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<Graphic*> hits;
    const std::vector<Graphic*> graphics = Canvas::GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (g->RaycastTarget() && g->IsActiveAndEnabled() && g->Raycast(screenPoint))
            hits.push_back(g);
    }
    return hits;
}

Node* EventSystem::CurrentSelected() {
    return State().selected.Get();
}

void EventSystem::SetSelected(Node* node) {
    EventSystemState& st = State();
    Node* old = st.selected.Get();
    // Comes before the nested-change check, so asking for the node already selected returns
    // without a warning.
    if (old == node) return;
    if (st.selecting) {
        Log::Warning("Selection change ignored: a selection change is already being made");
        return;
    }
    st.selecting = true;
    // Stored before the callbacks, so CurrentSelected already gives the new node while the old one
    // handles OnDeselect.
    st.selected = node;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // The OnDeselect handler may have destroyed the new node; the weak handle then no longer
    // matches and OnSelect is skipped.
    if (node && st.selected.Get() == node)
        Execute<ISelectHandler>(node, [](ISelectHandler& h) { h.OnSelect(); });
    st.selecting = false;
}

bool EventSystem::AlreadySelecting() {
    return State().selecting;
}

float EventSystem::DragThreshold() {
    return State().dragThreshold;
}

void EventSystem::SetDragThreshold(float pixels) {
    // Negative values become 0, and at 0 the first move after a press starts the drag.
    State().dragThreshold = std::max(0.0f, pixels);
}

void EventSystem::Reset() {
    // Also puts the drag threshold back to its default of 10.
    State() = EventSystemState{};
}

}  // namespace engine
