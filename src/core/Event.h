#pragma once

#include <string>
#include <utility>

#include "core/Signal.h"
#include "core/Subject.h"
#include "engine/core/Log.h"

// A typed notification that a lower part of the game sends up to whatever feature listens:
// features subscribe when they wake and drop the subscription when they are destroyed. A
// notification nobody listens to writes the event's "unheard" line (when it has one) to the
// log, so that a build without the feature says what a tap would have opened.
template <typename T>
class Event {
  public:
    // An event whose unheard publications log nothing.
    Event() = default;
    // An event whose unheard publications log `unheardLine`.
    explicit Event(std::string unheardLine) : unheardLine(std::move(unheardLine)) {}

    // Adds `listener`; it stays subscribed while the returned handle lives.
    [[nodiscard]] Subscription Subscribe(typename Subject<T>::Listener listener) {
        return subject.Subscribe(std::move(listener));
    }

    // Tells every listener about `value`; false (after logging the unheard line) when none
    // listens.
    bool Publish(const T& value) {
        if (subject.SubscriberCount() == 0) {
            if (!unheardLine.empty()) engine::Log::Info(unheardLine);
            return false;
        }
        subject.OnNext(value);
        return true;
    }

    // True while some feature listens.
    bool HasListeners() const { return subject.SubscriberCount() > 0; }

  private:
    Subject<T> subject;
    std::string unheardLine;
};
