#include "online/NetworkHandler.h"

#include <iostream>

#include "online/match_properties.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/net/multiplayer_client.h"
#include "platform/prefs/pref_store.h"
#include "state/PrefKeys.h"

NetworkHandler* NetworkHandler::instance = nullptr;

void NetworkHandler::on_created() {
    eng::Engine* e = eng::Engine::current();
    if (instance && instance != this) {
        object().set_active(false);
        if (e) e->destroy(object());
        return;
    }
    instance = this;
    if (e) e->keep_on_load(object().root());
    eng::multiplayer().add_listener(this);
    listening_ = true;
}

void NetworkHandler::on_destroyed() {
    if (listening_) eng::multiplayer().remove_listener(this);
    listening_ = false;
    if (instance == this) instance = nullptr;
}

void NetworkHandler::on_player_entered(const eng::NetPlayer& player) {
    std::clog << "New player : " << player.nickname << "\n";
    eng::prefs().set_int(keys::Connnected, 1);
}

void NetworkHandler::on_player_left(const eng::NetPlayer& player) {
    std::clog << "lEFT PLAYER : " << player.nickname << "\n";
    eng::Engine* e = eng::Engine::current();
    if (!e) return;
    const std::string& scene = e->active_scene().name();
    eng::PrefStore& p = eng::prefs();
    eng::MultiplayerClient& mp = eng::multiplayer();
    if (scene == "PlayArea_IND_Online") {
        // The end board scores the match from what the leaver last had.
        p.set_int(keys::LeavingOtherPlayer, 1);
        p.set_string(keys::LeavePlayerName, player.nickname);
        p.set_int(keys::LeavingPlayerCountry,
                  read_property(player.properties, player_props::Country));
        p.set_int(keys::LeavingPlayerScore, read_property(player.properties, player_props::score));
        p.set_int(keys::LeavingPlayerAvtar, read_property(player.properties, player_props::Avtar));
        mp.set_room_open(false);
        mp.set_room_visible(false);
    } else if (scene == "HomeScreen") {
        p.set_int(keys::ChangeMasterPosition, 1);
    }
}
