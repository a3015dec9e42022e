/*
 * Pairs a component's enable hooks and ties its routines to a shown node. SetEnabled runs OnEnable
 * or OnDisable only once the component is awake under a shown node, and StartCoroutine hands back
 * an already stopped routine when the node is hidden.
 */
#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() {
    if (token) token->alive = false;
    destroyedCount.fetch_add(1, std::memory_order_relaxed);
    Node::NoteTreeChange();
    routines.clear();
}

const std::shared_ptr<AliveToken>& Component::Token() const {
    if (!token) token = std::make_shared<AliveToken>();
    return token;
}

RectTransform& Component::Rect() const {
    return node->Rect();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    Node::NoteTreeChange();
    if (!node || !awoken || !node->ActiveInHierarchy()) return;
    // enabledCalled tells which hook ran last. Node clears it too when it hides the component, so
    // OnDisable is not repeated here.
    if (enabled && !enabledCalled) {
        enabledCalled = true;
        OnEnable();
    } else if (!enabled && enabledCalled) {
        enabledCalled = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroying && node && node->ActiveInHierarchy();
}

RoutineRef Component::StartCoroutine(Routine routine) {
    auto state = std::make_shared<RoutineState>(routine.Release());
    if (!node || !node->ActiveInHierarchy()) {
        // Routines never start on a hidden node.
        state->Stop();
        return state;
    }
    // Listed before the first step, because that step runs routine code at once and
    // StopAllCoroutines reaches only routines in this list.
    routines.push_back(state);
    World::Instance().AddRoutine(state, this);
    state->Step();
    return state;
}

void Component::StopCoroutine(const RoutineRef& routine) {
    if (!routine) return;
    routine->Stop();
    std::erase(routines, routine);
}

void Component::StopAllCoroutines() {
    for (auto& r : routines) r->Stop();
    routines.clear();
}

}  // namespace engine
