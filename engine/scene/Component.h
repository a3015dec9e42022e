#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/scene/WeakHandle.h"

namespace engine {

class Node;
class RectTransform;
class LayoutBinder;

// Base of everything that lives on a node and takes part in the frame loop. The hooks follow
// the usual order: Awake once when the node first becomes active, OnEnable/OnDisable as the
// component and its node switch, Start once before the first Update, then Update, FixedUpdate
// and LateUpdate while enabled in an active node, OnDestroy when it goes.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // The node this component sits on.
    Node* GetNode() const { return node; }
    // The node's rectangle.
    RectTransform& Rect() const;
    // The class name the layout registry knows this component by.
    virtual const char* TypeName() const { return "Component"; }
    // What the renderer looks for on the nodes it walks every frame: pictures, canvases and clip
    // areas.
    enum class DrawRole { None, Graphic, Canvas, Mask };
    // This component's role, fixed by its class (asked instead of a cast, which costs more).
    virtual DrawRole GetDrawRole() const { return DrawRole::None; }

    // Whether the component takes part in updates (the node must be active too).
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a timed routine owned by this component; it runs at once up to its first wait.
    RoutineRef StartCoroutine(Routine routine);
    // Stops one routine started by this component.
    void StopCoroutine(const RoutineRef& routine);
    // Stops every routine started by this component.
    void StopAllCoroutines();

    // Liveness token for weak handles, made when the first handle asks for it.
    const std::shared_ptr<AliveToken>& Token() const;
    // True after Destroy was asked for (the component goes at the end of the frame).
    bool IsDestroying() const { return destroying; }
    // How many components were destroyed so far: while it stays the same, every component
    // pointer taken before is still good.
    static uint64_t DestroyedCount() { return destroyedCount.load(std::memory_order_relaxed); }

    // Lifecycle hooks. The frame hooks here do nothing and note that, so that the frame loop
    // calls them only on components that override them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { updates = false; }
    virtual void FixedUpdate() { fixedUpdates = false; }
    virtual void LateUpdate() { lateUpdates = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    // Reads the component's settings from a layout file; node references are resolved through
    // `binder`. Runs after the whole layout tree exists and before Awake.
    virtual void Configure(const nlohmann::json& /*fields*/, LayoutBinder& /*binder*/) {}
    // Adds what this component shows to a scene dump (a sprite name, a text); nothing by default.
    virtual void Describe(nlohmann::json& /*out*/) const {}

  private:
    friend class Node;
    friend class World;

    Node* node = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;
    bool destroying = false;
    // Cleared once the frame hook turned out to be the one that does nothing.
    bool updates = true;
    bool fixedUpdates = true;
    bool lateUpdates = true;
    // Null until a weak handle asked: most components never get one.
    mutable std::shared_ptr<AliveToken> token;
    std::vector<RoutineRef> routines;
    static inline std::atomic<uint64_t> destroyedCount = 0;
};

}  // namespace engine
