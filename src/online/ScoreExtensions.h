// The match's per-player properties as one-line reads and writes. A setter sends a
// one-entry change {key: value} for the player, without an expected-value check; a getter
// reads the player's current properties and gives the key's fallback when it is absent
// (0, or "0" for the Facebook id). Each operation exists with the client it goes through
// and, shorter, with the client of this run.
#pragma once

#include <string>

#include "platform/net/net_player.h"

namespace eng {
class MultiplayerClient;
}

class ScoreExtensions {
  public:
    // Kites cut. Only the player himself counts his cuts up; for anyone else the one
    // value that may be sent is the reset to 0, so no client can hand another player
    // points (a refused write is logged and sends nothing).
    static void SetScore(eng::MultiplayerClient& client, const eng::NetPlayer& player, int score);
    static void SetCounty(eng::MultiplayerClient& client, const eng::NetPlayer& player,
                          int country);
    static void SetAvtar(eng::MultiplayerClient& client, const eng::NetPlayer& player, int avtar);
    static void SetPosition(eng::MultiplayerClient& client, const eng::NetPlayer& player,
                            int position);
    static void SetFB_ID(eng::MultiplayerClient& client, const eng::NetPlayer& player,
                         const std::string& fb_id);
    static void SetEnvironment_ID(eng::MultiplayerClient& client, const eng::NetPlayer& player,
                                  int environment);

    static int GetScore(const eng::MultiplayerClient& client, const eng::NetPlayer& player);
    static int GetCountry(const eng::MultiplayerClient& client, const eng::NetPlayer& player);
    static int GetAvtar(const eng::MultiplayerClient& client, const eng::NetPlayer& player);
    static int GetPosition(const eng::MultiplayerClient& client, const eng::NetPlayer& player);
    static std::string GetFB_ID(const eng::MultiplayerClient& client, const eng::NetPlayer& player);
    static int GetEnvironment_ID(const eng::MultiplayerClient& client,
                                 const eng::NetPlayer& player);

    // The same through eng::multiplayer().
    static void SetScore(const eng::NetPlayer& player, int score);
    static void SetCounty(const eng::NetPlayer& player, int country);
    static void SetAvtar(const eng::NetPlayer& player, int avtar);
    static void SetPosition(const eng::NetPlayer& player, int position);
    static void SetFB_ID(const eng::NetPlayer& player, const std::string& fb_id);
    static void SetEnvironment_ID(const eng::NetPlayer& player, int environment);
    static int GetScore(const eng::NetPlayer& player);
    static int GetCountry(const eng::NetPlayer& player);
    static int GetAvtar(const eng::NetPlayer& player);
    static int GetPosition(const eng::NetPlayer& player);
    static std::string GetFB_ID(const eng::NetPlayer& player);
    static int GetEnvironment_ID(const eng::NetPlayer& player);

    // The player's properties as the client knows them now; the copy in `player` when the
    // client no longer knows him (he has left, and his last values are what remains).
    static eng::NetProperties Current_Properties(const eng::MultiplayerClient& client,
                                                 const eng::NetPlayer& player);
};
