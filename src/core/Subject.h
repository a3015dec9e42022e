#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/Subscription.h"

// A stream of values without a current value: every subscriber is called, in the order it
// subscribed, each time a value is published. A subscriber may subscribe or unsubscribe others
// (or itself) while it is being called; one that is removed during a publication is not called
// afterwards, one that is added is called from the next publication on.
template <typename T>
class Subject {
  public:
    // What a subscriber receives.
    using Listener = std::function<void(const T&)>;

    // Adds `listener`; it stays subscribed while the returned handle lives.
    [[nodiscard]] Subscription Subscribe(Listener listener) {
        const int id = state->nextId++;
        state->listeners.emplace(id, std::move(listener));
        return Subscription([weak = std::weak_ptr<State>(state), id] {
            if (auto s = weak.lock()) s->listeners.erase(id);
        });
    }

    // Calls every subscriber with `value`.
    void OnNext(const T& value) {
        // Keep the state alive even if a listener destroys this subject.
        std::shared_ptr<State> keep = state;
        std::vector<int> ids;
        ids.reserve(keep->listeners.size());
        for (const auto& entry : keep->listeners) ids.push_back(entry.first);
        for (int id : ids) {
            auto it = keep->listeners.find(id);
            if (it == keep->listeners.end()) continue;
            Listener call = it->second;
            call(value);
        }
    }

    // Number of current subscribers.
    int SubscriberCount() const { return static_cast<int>(state->listeners.size()); }

  private:
    struct State {
        std::map<int, Listener> listeners;
        int nextId = 1;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};
