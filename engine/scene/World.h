#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

// Progress of an asynchronous scene load.
struct AsyncOperation {
    // 0..1; reaches 0.9 when the scene is read and 1 when it is in place.
    float progress = 0;
    // True once the new scene replaced the old ones.
    bool isDone = false;
};

// The loaded scenes and the frame loop's component phases. One world exists per process.
class World {
  public:
    // Reads a scene's layout text by name; set by the app (scenes live in an asset package).
    using SceneSource = std::function<bool(const std::string& name, std::string& text)>;
    // Builds a scene's nodes from its layout text into a fresh scene.
    using SceneBuilder = std::function<void(const std::string& name, const std::string& text)>;

    static World& Instance();
    // Drops every scene and node (tests and restarts).
    static void Reset();

    // The scene new root nodes go to.
    Scene* ActiveScene();
    // Every loaded scene, the survivors' scene first.
    std::vector<Scene*> LoadedScenes();
    // The scene that holds nodes marked to survive scene changes.
    Scene* PersistentScene() { return &persistent; }
    // Creates an empty scene, makes it the active one and keeps the others.
    Scene* CreateScene(const std::string& name);

    void SetSceneSource(SceneSource source) { sceneSource = std::move(source); }
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder = std::move(builder); }
    // Replaces every loaded scene but the survivors by the scene `name`. Returns false (and logs)
    // when the scene cannot be read.
    bool LoadScene(const std::string& name);
    // Makes asynchronous loads finish their reading before the next frame goes on, so that a
    // run on a simulated clock sees the same frames every time (headless runs).
    void SetDeterministicLoads(bool v) { deterministicLoads = v; }
    // Starts reading the scene `name` on a background thread; the switch happens on the main
    // thread in a later frame. The returned operation reports progress.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    // The node at a path "Scene/Root/Child" or "//Name" (first of that name, shown or not).
    Node* FindByPath(const std::string& path);
    // The first node of this name in the loaded scenes.
    Node* FindNode(const std::string& name, bool includeInactive = true);
    // Every component of class T in the loaded scenes.
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Scene* s : LoadedScenes())
            for (auto& r : s->Roots()) {
                auto v = r->GetComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), v.begin(), v.end());
            }
        return out;
    }

    // Frame phases, called by the frame loop in this order.
    void RunFixedStep();
    void RunUpdate();
    void RunLateUpdate();
    void RunEndOfFrame();
    // The unscaled time (Time::RealtimeSinceStartup) by which a routine of the loaded scenes may
    // resume or a scene load goes on: 0 for the next frame, infinity when nothing waits.
    double FrameWantedAt() const;
    // Tells every component that the app gained or lost focus.
    void BroadcastFocus(bool hasFocus);
    // Tells every component that the app quits.
    void BroadcastQuit();

    // Internal: a node asks to be destroyed at the end of the frame.
    void QueueDestroy(Node* node);
    // Internal: a component asks to be removed at the end of the frame.
    void QueueDestroy(Component* component);
    // Internal: wakes and enables every component of an active subtree that has not woken.
    void WakeSubtree(Node* root);
    // Internal: routines started by components.
    void AddRoutine(const RoutineRef& routine, Component* owner);

  private:
    World() = default;

    struct RoutineEntry {
        RoutineRef routine;
        WeakHandle<Component> owner;
    };

    // The enabled, woken components of active nodes that `wanted` picks, in tree order.
    std::vector<WeakHandle<Component>> CollectActive(bool (*wanted)(const Component&));
    // The components a frame phase runs, as last listed, and the tree change count then.
    struct PhaseList {
        uint64_t treeChanges = ~uint64_t{0};
        std::vector<WeakHandle<Component>> components;
    };
    // CollectActive(wanted) through `list`: the tree is walked again only after it changed;
    // otherwise the last list, less the components `wanted` no longer picks (a phase hook that
    // turned out to do nothing), serves. A frame thus costs what its running components cost,
    // not what the whole tree holds.
    std::vector<WeakHandle<Component>> PhaseComponents(PhaseList& list,
                                                       bool (*wanted)(const Component&));
    // True when `node` (which may be gone) is in the tree of a loaded scene.
    bool IsLoaded(const Node* node);
    void ResumeRoutines(Routine::WaitKind phase);
    static bool InDestroyedTree(const Node* node);
    void FlushDestroys();
    void PollAsyncLoad();
    void SwitchTo(const std::string& name, const std::string& text);

    Scene persistent{"DontDestroyOnLoad"};
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<RoutineEntry> routineEntries;
    PhaseList fixedStepList, updateList, lateUpdateList;
    std::vector<WeakHandle<Node>> pendingNodeDestroys;
    std::vector<WeakHandle<Component>> pendingComponentDestroys;
    SceneSource sceneSource;
    SceneBuilder sceneBuilder;
    bool deterministicLoads = false;

    struct PendingLoad;
    std::shared_ptr<PendingLoad> pendingLoad;
};

}  // namespace engine
