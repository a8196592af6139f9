// The multiplayer client's room-event handler, listening in every scene: it notes another
// player's arrival, and his departure — in the online match the leaver's last name, country,
// score and avatar go into the store for the match controller to score from, and the room is
// closed; in the lobby the remaining player's card is asked to move to the master slot.
#pragma once

#include "platform/net/multiplayer_listener.h"

namespace eng {
class MultiplayerClient;
}

class NetworkHandler : public eng::MultiplayerListener {
  public:
    // Listens to `client` for as long as it lives.
    explicit NetworkHandler(eng::MultiplayerClient& client);
    ~NetworkHandler() override;
    NetworkHandler(const NetworkHandler&) = delete;
    NetworkHandler& operator=(const NetworkHandler&) = delete;

    void on_player_entered(const eng::NetPlayer& player) override;
    void on_player_left(const eng::NetPlayer& player) override;
    // A player whose connection dropped, while the room keeps his place: in the online match
    // the others wait for him as for a player whose app went to the background.
    void on_player_inactive(const eng::NetPlayer& player) override;
    void on_player_active(const eng::NetPlayer& player) override;

  private:
    eng::MultiplayerClient& client_;
};
