#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners a widget calls when something happens (a click, a new value). Listeners
// may add or remove listeners, or destroy the widget's node, while it is being invoked: a
// listener removed during an invocation is not called afterwards, one added is called from the
// next invocation on. An event destroyed by its own listener stops calling at once.
template <typename... Args>
class Event {
  public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { *alive = false; }

    // Identifies one added listener.
    using ListenerId = std::uint64_t;
    using Listener = std::function<void(Args...)>;

    // Adds a listener and returns its id; an empty function is ignored (id 0).
    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        const ListenerId id = ++lastId;
        listeners.push_back({id, std::move(listener)});
        return id;
    }
    // Removes one listener; false when the id is not (or no longer) there.
    bool RemoveListener(ListenerId id) {
        const auto before = listeners.size();
        std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
        return listeners.size() != before;
    }
    // Removes every listener.
    void RemoveAllListeners() { listeners.clear(); }
    // Number of listeners.
    size_t ListenerCount() const { return listeners.size(); }

    // Calls every listener in the order they were added.
    void Invoke(Args... args) {
        const std::vector<Entry> snapshot = listeners;
        const std::shared_ptr<bool> stillAlive = alive;
        for (const Entry& e : snapshot) {
            if (!*stillAlive) return;
            const bool present = std::any_of(listeners.begin(), listeners.end(),
                                             [&](const Entry& l) { return l.id == e.id; });
            if (present) e.call(args...);
        }
    }

  private:
    struct Entry {
        ListenerId id;
        Listener call;
    };
    std::vector<Entry> listeners;
    ListenerId lastId = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace engine
