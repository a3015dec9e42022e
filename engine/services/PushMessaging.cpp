/*
 * Hands a token to callbacks that ask for it and passes messages to listeners, both through the
 * dispatcher. Register() and SetAutoRegister() end in HandOutToken(), so whichever comes last
 * releases the waiting callbacks. One mutex guards the flag, the token, the callbacks and the
 * listeners, and it is released before anything is posted.
 */
#include "engine/services/PushMessaging.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/services/MainThreadDispatcher.h"

namespace engine {

namespace {

// 32 random bytes from the system's random source as hex.
std::string MakeToken() {
    std::random_device source;
    static constexpr char Hex[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 8; ++i) {
        // Each word gives eight digits, lowest four bits first, so 0x1234abcd becomes "dcba4321";
        // eight words make 64 digits.
        unsigned int word = source();
        for (int nibble = 0; nibble < 8; ++nibble) token += Hex[(word >> (nibble * 4)) & 0xf];
    }
    return token;
}

}  // namespace

PushMessaging::PushMessaging(MainThreadDispatcher& dispatcher) : dispatcher(dispatcher) {}

void PushMessaging::SetAutoRegister(bool enabled) {
    {
        std::lock_guard lock(mutex);
        autoRegister = enabled;
    }
    Log::InfoF("PushMessaging: automatic token registration {}", enabled ? "on" : "off");
    if (enabled) HandOutToken();
}

bool PushMessaging::AutoRegister() const {
    std::lock_guard lock(mutex);
    return autoRegister;
}

void PushMessaging::Register(std::function<void(const std::string& token)> onToken) {
    if (!onToken) return;
    {
        std::lock_guard lock(mutex);
        waiting.push_back(std::move(onToken));
    }
    HandOutToken();
}

bool PushMessaging::HasToken() const {
    std::lock_guard lock(mutex);
    return !token.empty();
}

void PushMessaging::HandOutToken() {
    std::vector<std::function<void(const std::string&)>> callbacks;
    std::string current;
    {
        std::lock_guard lock(mutex);
        if (!autoRegister || waiting.empty()) return;
        if (token.empty()) token = MakeToken();
        // Emptying the list under the lock means each callback is posted once, even when two
        // threads get here together.
        callbacks.swap(waiting);
        current = token;
    }
    Log::Info("PushMessaging: registration token issued");
    for (auto& callback : callbacks)
        dispatcher.Post([callback = std::move(callback), current] { callback(current); });
}

int PushMessaging::SubscribeMessages(std::function<void(const Message&)> listener) {
    std::lock_guard lock(mutex);
    int id = nextListener++;
    // An empty function uses up an id but is not stored, because calling it would throw.
    if (listener) listeners.emplace(id, std::move(listener));
    return id;
}

void PushMessaging::UnsubscribeMessages(int id) {
    std::lock_guard lock(mutex);
    listeners.erase(id);
}

void PushMessaging::Deliver(Message message) {
    std::vector<std::function<void(const Message&)>> current;
    {
        std::lock_guard lock(mutex);
        // Listeners are copied, so one removed after this point still gets this message, and a
        // listener may subscribe or unsubscribe while it is being called.
        for (const auto& [id, listener] : listeners) current.push_back(listener);
    }
    dispatcher.Post([current = std::move(current), message = std::move(message)] {
        for (const auto& listener : current) listener(message);
    });
}

}  // namespace engine
