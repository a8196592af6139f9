// The hub of the program-wide connectivity events: `onInternet` when a poll finds
// a connection, `offInternet` when it finds none. Subscribers are called in the
// order they subscribed, on the raising thread. Subscribing and unsubscribing are
// safe against each other from any thread: each change builds a new list and swaps
// it in with a compare-and-swap loop, so a raise in progress keeps the list it began
// with. Instances hold no state; everything lives in the two static events.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"

class DelegateHandler : public eng::Behaviour {
  public:
    // A notification without arguments or result.
    using onInternetOn = std::function<void()>;
    using onInternetOff = std::function<void()>;

    // A multicast list of subscribers. A subscriber is known by its owner, so the
    // owner can take it off again; subscribing twice calls it twice, unsubscribing
    // takes off the latest subscription of that owner.
    class Event {
      public:
        void subscribe(const void* owner, std::function<void()> fn);
        void unsubscribe(const void* owner);
        // Calls every subscriber of the list as it is now.
        void raise() const;
        size_t size() const;

      private:
        struct Subscriber {
            const void* owner;
            std::function<void()> fn;
        };
        using List = std::vector<Subscriber>;
        std::atomic<std::shared_ptr<const List>> list_{std::make_shared<const List>()};
    };

    // Raised when a poll finds a connection.
    static Event onInternet;
    // Raised when a poll finds none.
    static Event offInternet;

    // Raises onInternet.
    void on();
    // Raises offInternet.
    void off();
};
