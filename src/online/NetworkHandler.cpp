/*
 * Turns room events into flags and strings in the preference store, which Player_Spawner and
 * PlayerListCustom poll and reset in their own on_frame. What a departure writes depends on the
 * scene active at that moment. Dropped and returning connections skip the store and go straight to
 * the live Player_Spawner. The object subscribes on construction and unsubscribes on destruction,
 * so the client must outlive it.
 */
#include "online/NetworkHandler.h"

#include <iostream>
#include <string>

#include "online/Player_Spawner.h"
#include "online/match_properties.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/net/multiplayer_client.h"
#include "platform/prefs/pref_store.h"
#include "state/PrefKeys.h"

namespace {

std::string active_scene() {
    eng::Engine* e = eng::Engine::current();
    // With no engine the name is empty and matches neither scene, so a departure then writes
    // nothing.
    return e ? e->active_scene().name() : std::string();
}

}  // namespace

NetworkHandler::NetworkHandler(eng::MultiplayerClient& client) : client_(client) {
    client_.add_listener(this);
}

NetworkHandler::~NetworkHandler() {
    client_.remove_listener(this);
}

void NetworkHandler::on_player_entered(const eng::NetPlayer& player) {
    std::clog << "New player : " << player.nickname << "\n";
    eng::prefs().set_int(keys::Connnected, 1);
}

void NetworkHandler::on_player_left(const eng::NetPlayer& player) {
    std::clog << "lEFT PLAYER : " << player.nickname << "\n";
    eng::PrefStore& p = eng::prefs();
    const std::string scene = active_scene();
    if (scene == "PlayArea_IND_Online") {
        // The leaver as last known: the match is scored from this record.
        const eng::NetProperties& props = player.properties;
        p.set_int(keys::LeavingOtherPlayer, 1);
        p.set_string(keys::LeavePlayerName, player.nickname);
        p.set_int(keys::LeavingPlayerCountry, read_property(props, player_props::Country));
        p.set_int(keys::LeavingPlayerScore, read_property(props, player_props::score));
        p.set_int(keys::LeavingPlayerAvtar, read_property(props, player_props::Avtar));
        client_.set_room_open(false);
        client_.set_room_visible(false);
    } else if (scene == "HomeScreen") {
        // The first online card whose on_frame sees the 1 resets it and takes the master slot.
        p.set_int(keys::ChangeMasterPosition, 1);
    }
}

void NetworkHandler::on_player_inactive(const eng::NetPlayer& player) {
    std::clog << "Player dropped, waiting : " << player.nickname << "\n";
    // The instance is null outside the match, so a drop in the lobby goes no further than the log.
    if (Player_Spawner::instance && !player.is_local)
        Player_Spawner::instance->Other_Player_Waiting(true);
}

void NetworkHandler::on_player_active(const eng::NetPlayer& player) {
    std::clog << "Player back : " << player.nickname << "\n";
    if (Player_Spawner::instance && !player.is_local)
        Player_Spawner::instance->Other_Player_Waiting(false);
}
