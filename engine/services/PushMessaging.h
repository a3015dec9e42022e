#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class MainThreadDispatcher;

// Push messaging on this machine: registration hands out a random token made locally, and
// messages can be delivered locally (by tests and automation). The token is a secret: it is
// never written to the log or to any file, and only reaches the registered callbacks.
class PushMessaging {
  public:
    // A received message.
    struct Message {
        std::string sender;
        std::string body;
    };

    // Answers registrations and delivers messages through `dispatcher`.
    explicit PushMessaging(MainThreadDispatcher& dispatcher);

    // Turns automatic token registration on or off (on by default). Turning it on hands the
    // token to callbacks still waiting for it.
    void SetAutoRegister(bool enabled);
    // True while automatic token registration is on.
    bool AutoRegister() const;
    // Asks for the registration token: `onToken` gets it on the main thread (through the
    // dispatcher) once automatic registration is on. The token is made on first use and stays
    // the same for the run.
    void Register(std::function<void(const std::string& token)> onToken);
    // True once a token has been made.
    bool HasToken() const;

    // Registers a listener for received messages; returns the token that removes it.
    int SubscribeMessages(std::function<void(const Message&)> listener);
    // Removes a message listener.
    void UnsubscribeMessages(int token);
    // A message arrives: every listener registered now gets it on the main thread.
    void Deliver(Message message);

  private:
    // Gives the token to the waiting callbacks when automatic registration is on.
    void HandOutToken();

    MainThreadDispatcher& dispatcher;
    mutable std::mutex mutex;
    bool autoRegister = true;
    std::string token;
    std::vector<std::function<void(const std::string&)>> waiting;
    std::map<int, std::function<void(const Message&)>> listeners;
    int nextListener = 1;
};

}  // namespace engine
