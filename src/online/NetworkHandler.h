// The room events every scene cares about, heard by one object that survives scene loads:
// another player arriving, and another player leaving, which the online match records for
// its end board and the lobby answers by moving the remaining card to the master slot.
#pragma once

#include "platform/core/component.h"
#include "platform/net/multiplayer_listener.h"

class NetworkHandler : public eng::Behaviour, public eng::MultiplayerListener {
  public:
    // The live handler, or nullptr; later copies of it remove themselves.
    static NetworkHandler* instance;

    void on_created() override;
    void on_destroyed() override;

    void on_player_entered(const eng::NetPlayer& player) override;
    void on_player_left(const eng::NetPlayer& player) override;

  private:
    bool listening_ = false;
};
