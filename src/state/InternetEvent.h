// Polls the device's reachability once a second while its scene is active and
// raises the connectivity events; as a listener, it shows the scene's "no
// connection" panel when the connection is lost during an online or AI room.
// Nothing here hides the panel again: its own buttons do.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "state/DelegateHandler.h"

namespace eng {
class Object;
}

class InternetEvent : public eng::Behaviour {
  public:
    // The hub the polls raise through, made when the behaviour is created.
    std::unique_ptr<DelegateHandler> handler;
    // The scene's panel that reports a missing connection (optional).
    eng::Object* NO_Internet_Can_Obj = nullptr;

    // Polls once: onInternet with a connection, offInternet without.
    void CheckInternet();
    // Listener of onInternet: nothing to do.
    void checkInternetIsOn();
    // Listener of offInternet: in an online or AI room, shows the panel.
    void checkInternetIsOff();

    void on_created() override;
    // Subscribes both listeners; the first time also starts the one-second poll.
    void on_enabled() override;
    // Unsubscribes them.
    void on_disabled() override;

  private:
    bool polling_ = false;
};
