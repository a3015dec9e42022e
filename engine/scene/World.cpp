/*
 * Runs the loaded scenes through each frame: it switches scenes, wakes components, calls their
 * hooks phase by phase, resumes routines and carries out queued destroys. Hooks may change the
 * tree while a phase runs, so the phases walk copied lists of weak handles and test each component
 * again before calling it. Those lists are cached against the node tree's change count, so a
 * change that could add a component to one has to be noted there. Queued nodes and components are
 * only marked at first; RunEndOfFrame frees them.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"

namespace engine {

// A scene being read on a background thread.
struct World::PendingLoad {
    std::string name;
    std::string text;
    // Guards text, ok and read, which the worker writes and PollAsyncLoad waits for.
    std::mutex mutex;
    bool read = false;
    bool ok = false;
    std::shared_ptr<AsyncOperation> operation = std::make_shared<AsyncOperation>();
    std::thread worker;
    // The worker writes through a plain pointer to this object, so it has to end first. Dropping
    // the last reference therefore blocks until the read is over.
    ~PendingLoad() {
        if (worker.joinable()) worker.join();
    }
};

World& World::Instance() {
    static World world;
    return world;
}

// Leaves the scene source and builder set, so scenes can be loaded again straight away.
void World::Reset() {
    World& w = Instance();
    w.pendingLoad.reset();
    w.routineEntries.clear();
    w.pendingNodeDestroys.clear();
    w.pendingComponentDestroys.clear();
    w.fixedStepList = w.updateList = w.lateUpdateList = {};
    w.scenes.clear();
    while (!w.persistent.roots.empty()) w.persistent.roots.pop_back();
}

// The scene added last is the active one; an empty world gets a scene made on demand.
Scene* World::ActiveScene() {
    if (scenes.empty()) scenes.push_back(std::make_unique<Scene>("Untitled"));
    return scenes.back().get();
}

// The persistent scene comes first, so lookups and phase lists reach its nodes before those of
// other scenes.
std::vector<Scene*> World::LoadedScenes() {
    std::vector<Scene*> out{&persistent};
    for (auto& s : scenes) out.push_back(s.get());
    return out;
}

Scene* World::CreateScene(const std::string& name) {
    scenes.push_back(std::make_unique<Scene>(name));
    return scenes.back().get();
}

bool World::LoadScene(const std::string& name) {
    std::string text;
    // The text is read before anything is torn down, so a failed read leaves the current scenes in
    // place.
    if (!sceneSource || !sceneSource(name, text)) {
        Log::ErrorF("Scene '{}' could not be read", name);
        return false;
    }
    SwitchTo(name, text);
    return true;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<PendingLoad>();
    load->name = name;
    load->operation->progress = 0.05f;
    SceneSource source = sceneSource;
    // A shared pointer captured here could leave the worker holding the last reference, and the
    // destructor would then join its own thread.
    PendingLoad* raw = load.get();
    load->worker = std::thread([raw, source, name] {
        // The slow read runs without the lock, which is held just to publish the result, so
        // polling does not stall on it.
        std::string text;
        const bool ok = source && source(name, text);
        std::lock_guard lock(raw->mutex);
        raw->text = std::move(text);
        raw->ok = ok;
        raw->read = true;
    });
    pendingLoad = load;
    return load->operation;
}

void World::PollAsyncLoad() {
    if (!pendingLoad) return;
    auto load = pendingLoad;
    // Waiting here makes the switch independent of read speed: the first poll sets 0.9 and the
    // second switches.
    if (deterministicLoads && load->worker.joinable()) load->worker.join();
    {
        std::lock_guard lock(load->mutex);
        if (!load->read) {
            // Reading goes on; the bar creeps towards the read mark.
            load->operation->progress = std::min(0.85f, load->operation->progress + 0.05f);
            return;
        }
    }
    // Progress is capped at 0.85 while reading, so this holds on the first poll after the read and
    // fails on the next one.
    if (load->operation->progress < 0.9f) {
        // One frame shows the read mark before the switch.
        load->operation->progress = 0.9f;
        return;
    }
    // Cleared before the switch, so that a new load requested by a hook or the builder is not
    // wiped out afterwards. The local pointer keeps this one alive.
    pendingLoad.reset();
    if (!load->ok) {
        Log::ErrorF("Scene '{}' could not be read", load->name);
        // A failed load also ends as done, with its progress left at 0.9 and the old scenes
        // untouched.
        load->operation->isDone = true;
        return;
    }
    auto operation = load->operation;
    SwitchTo(load->name, load->text);
    operation->progress = 1.0f;
    operation->isDone = true;
}

void World::SwitchTo(const std::string& name, const std::string& text) {
    // The old scenes go: disable hooks first, then destroy.
    auto old = std::move(scenes);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. The persistent
    // scene is not part of this list and survives.
    scenes.clear();
    // All old scenes are disabled before any of them is freed, so a disable hook can still use
    // pointers into another old scene.
    for (auto& s : old)
        for (auto& r : s->roots)
            if (r->ActiveInHierarchy()) r->PropagateActive(false);
    old.clear();
    CreateScene(name);
    // The new scene is already last in the list, so ActiveScene returns it while the builder runs.
    if (sceneBuilder) sceneBuilder(name, text);
}

// "Main/UICanvas/MainMenu" splits into scene "Main", root "UICanvas" and the rest "MainMenu",
// which the root looks up. When that fails, the first part is tried as a root name instead.
Node* World::FindByPath(const std::string& path) {
    if (path.starts_with("//")) return FindNode(path.substr(2));
    const size_t slash = path.find('/');
    const std::string sceneName = path.substr(0, slash);
    for (Scene* s : LoadedScenes()) {
        if (s->Name() != sceneName) continue;
        // A scene's bare name denotes no node, and the search ends here without trying roots of
        // that name.
        if (slash == std::string::npos) return nullptr;
        std::string rest = path.substr(slash + 1);
        const size_t next = rest.find('/');
        Node* root = s->FindRoot(rest.substr(0, next));
        if (!root) continue;
        if (next == std::string::npos) return root;
        if (Node* n = root->Find(rest.substr(next + 1))) return n;
    }
    // A path may also start at a root of any loaded scene.
    const std::string rootName = path.substr(0, slash);
    for (Scene* s : LoadedScenes()) {
        Node* root = s->FindRoot(rootName);
        if (!root) continue;
        if (slash == std::string::npos) return root;
        if (Node* n = root->Find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

Node* World::FindNode(const std::string& name, bool includeInactive) {
    for (Scene* s : LoadedScenes())
        for (auto& r : s->Roots())
            if (Node* n = r->FindDescendant(name))
                if (includeInactive || n->ActiveInHierarchy()) return n;
    return nullptr;
}

void World::WakeSubtree(Node* root) {
    if (!root->ActiveInHierarchy()) return;
    // Every component of the subtree wakes before any of them enables, in tree order. The
    // subtree's components are listed again from the root whenever a hook destroyed any
    // component, so that the list never holds one that is gone; a hook already run is not run
    // again.
    std::vector<Component*> list;
    auto collect = [&](auto& self, Node* n) -> void {
        for (auto& c : n->components) list.push_back(c.get());
        for (auto& ch : n->children)
            if (ch->activeSelf) self(self, ch.get());
    };
    const auto wake = [](Component* c) {
        // The flag is set before the hook runs, so a component met again after a relisting, or in
        // a nested wake, is passed over.
        if (c->awoken || c->destroying || !c->node->ActiveInHierarchy()) return;
        c->awoken = true;
        // The phase lists hold awoken components only, so they have to be rebuilt.
        Node::NoteTreeChange();
        c->Awake();
    };
    const auto enable = [](Component* c) {
        // A component that is switched off still wakes but is not enabled here.
        if (!c->awoken || c->destroying || !c->enabled || c->enabledCalled) return;
        if (!c->node->ActiveInHierarchy()) return;
        c->enabledCalled = true;
        c->OnEnable();
    };
    // Taken once for the whole call: after any node has gone, each later relisting checks the root
    // again.
    const uint64_t nodesDestroyed = Node::DestroyedCount();
    bool listed = false;
    // Runs `hook` on each listed component; false when the root went.
    const auto runAll = [&](const auto& hook) {
        for (;;) {
            if (!listed) {
                // Only a hook that destroyed nodes can have taken the root with them.
                if (Node::DestroyedCount() != nodesDestroyed && !IsLoaded(root)) return false;
                list.clear();
                collect(collect, root);
                listed = true;
            }
            const uint64_t destroyed = Component::DestroyedCount();
            for (Component* c : list) {
                if (Component::DestroyedCount() != destroyed) {
                    listed = false;
                    break;
                }
                hook(c);
            }
            if (listed) return true;
        }
    };
    if (runAll(wake)) runAll(enable);
}

bool World::IsLoaded(const Node* node) {
    // Compares addresses only: `node` may be gone.
    auto contains = [&](auto& self, const Node* n) -> bool {
        if (n == node) return true;
        for (auto& ch : n->children)
            if (self(self, ch.get())) return true;
        return false;
    };
    for (Scene* s : LoadedScenes())
        for (auto& r : s->Roots())
            if (contains(contains, r.get())) return true;
    return false;
}

std::vector<WeakHandle<Component>> World::CollectActive(bool (*wanted)(const Component&)) {
    std::vector<WeakHandle<Component>> out;
    auto walk = [&](auto& self, Node* n) -> void {
        // An inactive or doomed node hides its whole subtree. Parents are listed before their
        // children.
        if (!n->activeSelf || n->destroying) return;
        for (auto& c : n->components)
            if (c->enabled && c->awoken && !c->destroying && wanted(*c)) out.emplace_back(c.get());
        for (auto& ch : n->children) self(self, ch.get());
    };
    for (Scene* s : LoadedScenes())
        for (auto& r : s->Roots()) walk(walk, r.get());
    return out;
}

// An unchanged tree only lets entries drop out of the cached list. A component that newly meets
// the condition is picked up after a noted tree change, which is why RunUpdate notes one when it
// sets started. The result is a copy, so hooks may cause a relisting during the caller's loop.
std::vector<WeakHandle<Component>> World::PhaseComponents(PhaseList& list,
                                                          bool (*wanted)(const Component&)) {
    const uint64_t changes = Node::TreeChangeCount();
    if (list.treeChanges != changes) {
        list.components = CollectActive(wanted);
        list.treeChanges = changes;
    } else {
        std::erase_if(list.components, [wanted](const WeakHandle<Component>& h) {
            const Component* c = h.Get();
            return !c || !wanted(*c);
        });
    }
    return list.components;
}

void World::RunFixedStep() {
    Time::SetInFixedStep(true);
    for (auto& h : PhaseComponents(fixedStepList,
                                   [](const Component& c) { return c.started && c.fixedUpdates; }))
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) c->FixedUpdate();
    // Cleared before routines resume, so they see InFixedStep as false even when they waited for
    // the fixed step.
    Time::SetInFixedStep(false);
    ResumeRoutines(Routine::WaitKind::FixedUpdate);
}

void World::RunUpdate() {
    // Polled first, so components of a scene switched in now can start and update in this same
    // frame.
    PollAsyncLoad();
    const std::vector<WeakHandle<Component>> list =
        PhaseComponents(updateList, [](const Component& c) { return !c.started || c.updates; });
    // Every start in the list comes before the first update. Components created by a start hook
    // are not in this copy and wait for a later frame.
    for (auto& h : list) {
        Component* c = h.Get();
        if (!c || c->started || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        // The fixed and late lists require started, so this component can enter them only after a
        // rebuild.
        Node::NoteTreeChange();
        c->Start();
    }
    // A component listed because it had not started gets an update in this frame whatever its
    // updates flag says.
    for (auto& h : list)
        if (Component* c = h.Get(); c && c->started && c->IsActiveAndEnabled()) c->Update();
    ResumeRoutines(Routine::WaitKind::Frame);
}

void World::RunLateUpdate() {
    for (auto& h : PhaseComponents(lateUpdateList,
                                   [](const Component& c) { return c.started && c.lateUpdates; }))
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) c->LateUpdate();
}

void World::RunEndOfFrame() {
    // Routines go first, so whatever they queue for destruction is freed in this same frame.
    ResumeRoutines(Routine::WaitKind::EndOfFrame);
    FlushDestroys();
}

void World::AddRoutine(const RoutineRef& routine, Component* owner) {
    routineEntries.push_back({routine, WeakHandle<Component>(owner)});
}

// Only the queued node itself carries the mark, so a descendant has to ask all its ancestors.
bool World::InDestroyedTree(const Node* node) {
    for (const Node* n = node; n; n = n->parent)
        if (n->destroying) return true;
    return false;
}

void World::ResumeRoutines(Routine::WaitKind phase) {
    // Routines started while resuming wait for the next round.
    const size_t count = routineEntries.size();
    // The second bound matters when a step shrinks the list, as Reset does.
    for (size_t i = 0; i < count && i < routineEntries.size(); ++i) {
        // A copy, because a step may start routines and reallocate the list under a reference.
        RoutineRef r = routineEntries[i].routine;
        Component* owner = routineEntries[i].owner.Get();
        if (r->Finished()) continue;
        // Hiding the owner's node ends its routines for good; they do not pick up again when it is
        // shown. Merely disabling the component is not tested here.
        if (!owner || owner->destroying || !owner->node->ActiveInHierarchy() ||
            InDestroyedTree(owner->node)) {
            r->Stop();
            continue;
        }
        auto& p = r->Innermost().promise();
        bool ready = false;
        switch (p.wait) {
            case Routine::WaitKind::Frame:
                // A wait begun in frame 7 is ready from frame 8 on, even if it began before this
                // round.
                ready = phase == Routine::WaitKind::Frame && Time::FrameCount() > p.waitFrame;
                break;
            case Routine::WaitKind::Seconds:
                // Summed frame lengths can land a hair short of the target; the tolerance keeps
                // that from costing another frame.
                ready = phase == Routine::WaitKind::Frame &&
                        Time::TimeSinceStart() >= p.resumeAt - 1e-9;
                break;
            case Routine::WaitKind::RealSeconds:
                ready = phase == Routine::WaitKind::Frame &&
                        Time::RealtimeSinceStartup() >= p.resumeAt - 1e-9;
                break;
            case Routine::WaitKind::EndOfFrame:
                ready = phase == Routine::WaitKind::EndOfFrame;
                break;
            case Routine::WaitKind::FixedUpdate:
                ready = phase == Routine::WaitKind::FixedUpdate;
                break;
            case Routine::WaitKind::Until:
                // An empty predicate counts as true.
                ready = phase == Routine::WaitKind::Frame && (!p.predicate || p.predicate());
                break;
            // No wait has been set, so the routine may run in whichever phase comes first.
            case Routine::WaitKind::None:
                ready = true;
                break;
            case Routine::WaitKind::Child:
                break;
        }
        if (ready) r->Step();
    }
    // Removed after the loop, so the indexes above stay valid.
    std::erase_if(routineEntries, [](const RoutineEntry& e) { return e.routine->Finished(); });
}

double World::FrameWantedAt() const {
    // A load advances only when polled, so it needs frames at once; 0 asks for that.
    if (pendingLoad) return 0;
    double wanted = std::numeric_limits<double>::infinity();
    for (const RoutineEntry& e : routineEntries) {
        if (e.routine->Finished()) continue;
        const auto& p = e.routine->Innermost().promise();
        switch (p.wait) {
            case Routine::WaitKind::Seconds:
                // At game time 10, real time 30 and scale 2, a wait until 12 asks for a frame at
                // 31. Paused game time gives infinity and so asks for nothing.
                wanted = std::min(wanted, Time::RealtimeOfGameTime(p.resumeAt));
                break;
            case Routine::WaitKind::RealSeconds:
                wanted = std::min(wanted, p.resumeAt);
                break;
            default:
                // Frame, end-of-frame, fixed-step and predicate waits look again every frame.
                return 0;
        }
    }
    return wanted;
}

void World::QueueDestroy(Node* node) {
    // Takes effect at once: CollectActive skips the subtree from now on, though the memory stays
    // until the flush.
    node->destroying = true;
    Node::NoteTreeChange();
    pendingNodeDestroys.emplace_back(node);
}

void World::QueueDestroy(Component* component) {
    component->destroying = true;
    Node::NoteTreeChange();
    pendingComponentDestroys.emplace_back(component);
}

void World::FlushDestroys() {
    // The queue is moved out first, so components queued by the hooks below wait for the next
    // flush instead of growing the list being walked.
    auto components = std::move(pendingComponentDestroys);
    pendingComponentDestroys.clear();
    for (auto& h : components) {
        Component* c = h.Get();
        if (!c) continue;
        Node* n = c->node;
        if (c->enabledCalled) {
            // Cleared before the hook, so the enabled state is already closed if the hook leads
            // back here.
            c->enabledCalled = false;
            c->OnDisable();
        }
        c->StopAllCoroutines();
        // OnDestroy pairs with Awake: a component that never woke is freed without it.
        if (c->awoken) c->OnDestroy();
        std::erase_if(n->components, [&](auto& p) { return p.get() == c; });
    }
    // Taken only now, so nodes queued by the component hooks above still go in this flush.
    auto nodes = std::move(pendingNodeDestroys);
    pendingNodeDestroys.clear();
    for (auto& h : nodes) {
        Node* n = h.Get();
        // A node queued twice, or already freed along with a queued ancestor, reads as null.
        if (!n) continue;
        // Deactivated while still attached, so hooks run with the parent chain intact.
        if (n->ActiveInHierarchy()) n->PropagateActive(false);
        auto owned = n->Detach();
        owned.reset();
    }
}

// The condition accepts everything, but CollectActive still leaves out disabled, unwoken and
// doomed components. The handle is read again because an earlier hook may have destroyed its
// component.
void World::BroadcastFocus(bool hasFocus) {
    for (auto& h : CollectActive([](const Component&) { return true; }))
        if (Component* c = h.Get()) c->OnApplicationFocus(hasFocus);
}

void World::BroadcastQuit() {
    for (auto& h : CollectActive([](const Component&) { return true; }))
        if (Component* c = h.Get()) c->OnApplicationQuit();
}

}  // namespace engine
