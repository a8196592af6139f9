/*
 * Fills one room row, sends a full row to the end of its list and turns a tap into a real join or
 * the AI room preview. Initialize stores the counts that full() compares and the name a join asks
 * for, and onButtonClick reads them at tap time. A row that was never initialized holds 0 of 0 and
 * so counts as full.
 */
#include "online/RoomListEntryPrefab.h"

#include <iostream>

#include "online/LobbyManager.h"
#include "online/match_properties.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/net/multiplayer_client.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "state/PrefKeys.h"

namespace {

void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

// Clamps before narrowing, since a bare cast would wrap 256 to 0. So 300 is stored as 255 and -1
// as 0, while the labels still print the numbers as they came in.
uint8_t as_count(int n) {
    return static_cast<uint8_t>(n < 0 ? 0 : (n > 255 ? 255 : n));
}

}  // namespace

void RoomListEntryPrefab::Initialize(const std::string& name, int currentPlayers, int maxPlayers,
                                     int Time, int ping) {
    roomName = name;
    thisCurrentPlayer = as_count(currentPlayers);
    maxCurrentPlayer = as_count(maxPlayers);
    if (roomNameText) roomNameText->set_text(name);
    if (PlayersNumber)
        PlayersNumber->set_text(std::to_string(currentPlayers) + " / " +
                                std::to_string(maxPlayers));
    if (TimeText) TimeText->set_text(std::to_string(Time) + " <size=25>min</size>");
    if (maxPing) maxPing->set_text(std::to_string(ping) + "Ms");
    if (full()) {
        // Out of the list and back in a moment later: re-attached, the row is its last child.
        eng::Object* list = object().parent();
        // The row waits under the list's own parent, so without one it stays where it is.
        if (list && list->parent()) {
            object().set_parent(list->parent(), false);
            start_sequence(*this, Wait_Sorting_Room_List());
            std::clog << "Sorting....\n";
            // Setting this after the start is in time, because the sequence reads it only once its
            // wait is over.
            list_ = list;
        }
    }
}

eng::Task RoomListEntryPrefab::Wait_Sorting_Room_List() {
    co_await eng::wait(kSortDelay);
    if (list_) object().set_parent(list_, false);
}

void RoomListEntryPrefab::on_start() {
    // bound_ keeps a repeated start from adding a second handler, which would run one tap twice.
    if (joinRoomButton && !bound_) {
        bound_ = true;
        joinRoomButton->add_on_click([this] { onButtonClick(); });
    }
}

void RoomListEntryPrefab::onButtonClick() {
    eng::PrefStore& p = eng::prefs();
    LobbyManager* lobby = LobbyManager::Instance;
    if (mode == Mode::offline || full()) {
        p.set_int(keys::OFFLINE_ROOM_JOIN, 1);
        if (lobby) {
            show(lobby->createJoin, false);
            show(lobby->playerList, true);
            lobby->customRooms(p.get_string(keys::MAIN_Player_NAME),
                               p.get_int(keys::Selected_Avtar_ID),
                               p.get_int(keys::IND_PAK_MODE_SELECT));
        }
        return;
    }
    eng::MultiplayerClient& mp = eng::multiplayer();
    if (mp.in_lobby()) mp.leave_lobby();
    eng::NetProperties props;
    // The properties are set before the join is asked for, under the same keys ScoreExtensions
    // reads back.
    put_property(props, player_props::Avtar, p.get_int(keys::Selected_Avtar_ID));
    put_property(props, player_props::Country, p.get_int(keys::IND_PAK_MODE_SELECT));
    mp.set_local_player_properties(props);
    if (lobby)
        lobby->Join_Listed_Room(roomName);
    else
        mp.join_room(roomName);
    if (lobby) {
        show(lobby->createJoin, false);
        show(lobby->playerList, true);
    }
}

// The flag is stored first and stays stored even when no engine is current to load the scene.
void RoomListEntryPrefab::BT_Offline_Room_Join() {
    eng::prefs().set_int(keys::OFFLINE_ROOM_JOIN, 1);
    if (eng::Engine* e = eng::Engine::current()) e->load_scene("Loading");
}
