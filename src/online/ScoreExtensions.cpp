/*
 * Reads and writes single per-player values through the multiplayer client. The setters funnel
 * into send_one and the getters into read_one, which looks the player up again through
 * Current_Properties, so a caller may hold an old NetPlayer and still read present values. The
 * score is the one value with a rule about who may write it. The overloads without a client fetch
 * the running one and forward, so the same checks apply to them.
 */
#include "online/ScoreExtensions.h"

#include <iostream>

#include "online/match_properties.h"
#include "platform/net/multiplayer_client.h"

namespace {

// Sends a change holding this one key, addressed by the player's actor number, so the other values
// in the caller's copy are not sent. An invalid player has no one to address and the call ends
// quietly. Key and value types are deduced, which lets the int setters and the string one share
// this body.
template <class Key, class Value>
void send_one(eng::MultiplayerClient& client, const eng::NetPlayer& player, Key key, Value value) {
    if (!player.valid()) return;
    eng::NetProperties change;
    put_property(change, key, value);
    client.set_player_properties(player.actor, change);
}

// The return type follows the key: int for the score, string for fb_id. An absent key gives the
// key's fallback, so callers cannot tell an unset score from a score of 0.
template <class Key>
auto read_one(const eng::MultiplayerClient& client, const eng::NetPlayer& player, Key key) {
    return read_property(ScoreExtensions::Current_Properties(client, player), key);
}

}  // namespace

eng::NetProperties ScoreExtensions::Current_Properties(const eng::MultiplayerClient& client,
                                                       const eng::NetPlayer& player) {
    // An invalid player is not looked up at all; the empty NetPlayer makes the next line fall back
    // to the properties passed in.
    const eng::NetPlayer now = player.valid() ? client.player(player.actor) : eng::NetPlayer{};
    return now.valid() ? now.properties : player.properties;
}

void ScoreExtensions::SetScore(eng::MultiplayerClient& client, const eng::NetPlayer& player,
                               int score) {
    if (!player.valid()) return;
    // Compares actor numbers, not is_local, so the check follows the client passed in. With local
    // actor 1, a score of 5 for actor 2 is logged and dropped, while 0 for actor 2 goes out.
    if (player.actor != client.local_player().actor && score != 0) {
        std::clog << "score " << score << " for player " << player.actor
                  << " refused: only he counts his cuts\n";
        return;
    }
    send_one(client, player, player_props::score, score);
}

// The refusal in SetScore covers the score alone; this and the setters below send for whichever
// valid player they are given. The value comes back through GetCountry, which reads the same
// Country key.
void ScoreExtensions::SetCounty(eng::MultiplayerClient& client, const eng::NetPlayer& player,
                                int country) {
    send_one(client, player, player_props::Country, country);
}

void ScoreExtensions::SetAvtar(eng::MultiplayerClient& client, const eng::NetPlayer& player,
                               int avtar) {
    send_one(client, player, player_props::Avtar, avtar);
}

void ScoreExtensions::SetPosition(eng::MultiplayerClient& client, const eng::NetPlayer& player,
                                  int position) {
    send_one(client, player, player_props::Position, position);
}

void ScoreExtensions::SetFB_ID(eng::MultiplayerClient& client, const eng::NetPlayer& player,
                               const std::string& fb_id) {
    send_one(client, player, player_props::fb_id, fb_id);
}

void ScoreExtensions::SetEnvironment_ID(eng::MultiplayerClient& client,
                                        const eng::NetPlayer& player, int environment) {
    send_one(client, player, player_props::Environ_id, environment);
}

int ScoreExtensions::GetScore(const eng::MultiplayerClient& client, const eng::NetPlayer& player) {
    return read_one(client, player, player_props::score);
}

int ScoreExtensions::GetCountry(const eng::MultiplayerClient& client,
                                const eng::NetPlayer& player) {
    return read_one(client, player, player_props::Country);
}

int ScoreExtensions::GetAvtar(const eng::MultiplayerClient& client, const eng::NetPlayer& player) {
    return read_one(client, player, player_props::Avtar);
}

int ScoreExtensions::GetPosition(const eng::MultiplayerClient& client,
                                 const eng::NetPlayer& player) {
    return read_one(client, player, player_props::Position);
}

std::string ScoreExtensions::GetFB_ID(const eng::MultiplayerClient& client,
                                      const eng::NetPlayer& player) {
    return read_one(client, player, player_props::fb_id);
}

int ScoreExtensions::GetEnvironment_ID(const eng::MultiplayerClient& client,
                                       const eng::NetPlayer& player) {
    return read_one(client, player, player_props::Environ_id);
}

// The argument count picks the overload. The client is fetched anew on each call and not kept, and
// the ownership check of the longer SetScore still runs.
void ScoreExtensions::SetScore(const eng::NetPlayer& player, int score) {
    SetScore(eng::multiplayer(), player, score);
}
void ScoreExtensions::SetCounty(const eng::NetPlayer& player, int country) {
    SetCounty(eng::multiplayer(), player, country);
}
void ScoreExtensions::SetAvtar(const eng::NetPlayer& player, int avtar) {
    SetAvtar(eng::multiplayer(), player, avtar);
}
void ScoreExtensions::SetPosition(const eng::NetPlayer& player, int position) {
    SetPosition(eng::multiplayer(), player, position);
}
void ScoreExtensions::SetFB_ID(const eng::NetPlayer& player, const std::string& fb_id) {
    SetFB_ID(eng::multiplayer(), player, fb_id);
}
void ScoreExtensions::SetEnvironment_ID(const eng::NetPlayer& player, int environment) {
    SetEnvironment_ID(eng::multiplayer(), player, environment);
}
int ScoreExtensions::GetScore(const eng::NetPlayer& player) {
    return GetScore(eng::multiplayer(), player);
}
int ScoreExtensions::GetCountry(const eng::NetPlayer& player) {
    return GetCountry(eng::multiplayer(), player);
}
int ScoreExtensions::GetAvtar(const eng::NetPlayer& player) {
    return GetAvtar(eng::multiplayer(), player);
}
int ScoreExtensions::GetPosition(const eng::NetPlayer& player) {
    return GetPosition(eng::multiplayer(), player);
}
// Returns the string by value, so the result stays usable after the player's properties change.
std::string ScoreExtensions::GetFB_ID(const eng::NetPlayer& player) {
    return GetFB_ID(eng::multiplayer(), player);
}
int ScoreExtensions::GetEnvironment_ID(const eng::NetPlayer& player) {
    return GetEnvironment_ID(eng::multiplayer(), player);
}
