#pragma once

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/WeakHandle.h"
#include "engine/scene/World.h"

// Gives a scene component class `T` (which derives from Singleton<T>) one reachable instance:
// the one that woke last, else one found in the loaded scenes, else a new one on an object
// named "(singleton) T" that survives scene changes. While the app quits, Instance yields none.
template <typename T>
class Singleton : public engine::Component {
  public:
    // The one instance of T, found or created on first use; none while the app quits.
    static T* Instance() {
        if (applicationIsQuitting) {
            engine::Log::Warning("[Singleton] Instance '" + FullName() +
                                 "' already destroyed on application quit. Won't create again - "
                                 "returning null.");
            return nullptr;
        }
        std::lock_guard guard(Lock());
        if (T* current = _instance.Get()) return current;

        std::vector<T*> found = engine::World::Instance().FindObjectsOfType<T>(false);
        _instance = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 "
                "singleton! Reopening the scene might fix it.");
            return _instance.Get();
        }
        if (found.empty()) {
            engine::Node* node = engine::Node::Create("(singleton) " + FullName());
            T* created = node->AddComponent<T>();
            _instance = created;
            node->DontDestroyOnLoad();
            return created;
        }
        engine::Log::Info("[Singleton] Using instance already created: " +
                          found.front()->GetNode()->Name());
        return _instance.Get();
    }

    // True when an instance is known and the app is not quitting; never creates one.
    static bool HasInstance() { return !applicationIsQuitting && _instance.Get() != nullptr; }

    // Class-level reset run before any scene loads (at start and before an in-process restart):
    // the class may hand out instances again.
    static void InitializeSingleton() { applicationIsQuitting = false; }

    // The class name of T as the log lines spell it.
    static std::string FullName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && demangled ? std::string(demangled.get()) : typeid(T).name();
    }

    // Records this object as the instance. Subclasses that extend it call it first.
    void Awake() override { _instance = static_cast<T*>(this); }
    // The app begins to quit: no instance is handed out from now on.
    void OnApplicationQuit() override { applicationIsQuitting = true; }
    // Forgets the instance when it is this object.
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance = nullptr;
    }

  private:
    // The per-class lock around lookup and creation, made when the class is first used. It is
    // recursive so that a singleton whose wake asks for its own instance does not lock itself out.
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }

    static inline engine::WeakHandle<T> _instance;
    static inline std::atomic<bool> applicationIsQuitting = false;
};
