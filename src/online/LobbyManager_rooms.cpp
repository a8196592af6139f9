// The lobby's rooms: matchmaking, named, private and code rooms, the room list, the player
// cards, leaving, and the multiplayer client's room callbacks.
#include <algorithm>
#include <iostream>

#include "online/Facebook_Friend_List.h"
#include "online/LobbyManager.h"
#include "online/PlayerListCustom.h"
#include "online/RoomListEntryPrefab.h"
#include "online/ScoreExtensions.h"
#include "online/display_name.h"
#include "online/match_properties.h"
#include "online/match_room_options.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/net/multiplayer_client.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "social/Facebook_Manager.h"
#include "state/PrefKeys.h"

namespace {

// A null target is skipped, so callers can toggle any panel pointer without testing whether it was
// set.
void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

// Hides the button's whole object, unlike Lock_Button, which leaves it visible and only stops it
// taking taps.
void show(eng::Button* b, bool on) {
    if (b) b->object().set_active(on);
}

// Matchmaking, private and friend rooms play two minutes and list a 500 ms ping.
constexpr int kStandardMinutes = 2, kStandardPing = 500;

// Four digits: the upper bound of range is left out, as the index draws on list sizes rely on, so
// codes run from 1000 to 9999. The result serves both as a private room's code and as the number
// in a matchmaking room's name.
std::string random_code() {
    return std::to_string(eng::random().range(1000, 10000));
}

// A pulled-out row goes: hidden at once, destroyed at the end of the frame.
void drop(eng::Object* o) {
    if (!o) return;
    o->set_active(false);
    if (eng::Engine* e = eng::Engine::current()) e->destroy(*o);
}

}  // namespace

// ---- matchmaking ----

void LobbyManager::SkipUserName() {
    // Starts public matchmaking. The stored name goes to the client before it connects, and the
    // rest is left to Server_Wait, because the connection and the lobby take time.
    if (!Name_Stored_And_Connected()) return;
    eng::MultiplayerClient& mp = eng::multiplayer();
    mp.set_nickname(eng::prefs().get_string(keys::MAIN_Player_NAME));
    mp.connect();
    private_Room = false;
    show(Private_Room_BG, false);
    // One Server_Wait at a time: a second tap restarts the wait instead of leaving two sequences
    // that would each ask for a random room.
    if (server_wait_seq_) eng::stop_sequence(server_wait_seq_);
    server_wait_seq_ = start_sequence(*this, Server_Wait());
}

// Runs from connection to room: a short pause, the lobby, then a random join once the lobby is
// confirmed. If no room can be joined, on_join_random_failed creates one, so the player ends up
// waiting as its host.
eng::Task LobbyManager::Server_Wait() {
    eng::MultiplayerClient& mp = eng::multiplayer();
    co_await eng::wait(0.3);
    if (!mp.in_lobby()) mp.join_lobby();
    // The timer outlives this sequence. Its stored id keeps later runs from stacking a second one.
    // The first check comes after 5 seconds, then one each second.
    if (!lobby_check_timer_) {
        // Keeps a player who is in no room in the lobby, where the room list arrives.
        lobby_check_timer_ = eng::Engine::current()->scheduler().add_timer(
            *this,
            [] {
                eng::MultiplayerClient& c = eng::multiplayer();
                if (c.state() == eng::ClientState::Connected) c.join_lobby();
            },
            5.0, 1.0);
    }
    show(loadingEnterName, false);
    show(EnterNameObj, false);
    // There is no time limit here: the wait ends when the lobby is reached, or when the sequence
    // is stopped by leaving or by a new SkipUserName.
    co_await eng::wait_until([] { return eng::multiplayer().in_lobby(); });
    // Comes before the join because the other client reads avatar and country from the player's
    // properties when it builds the card.
    Publish_Avatar_Country();
    show(playerList, true);
    show(createJoin, false);
    mp.join_random_room();
    show(Private_Room_BG, false);
}

// The fallback of matchmaking: with no room to join, this client opens a public one for two, such
// as "Room 4821", and waits there for the next player's random join.
void LobbyManager::on_join_random_failed(int code, const std::string& message) {
    std::clog << "OnJoinRandomFailed " << code << " " << message << "\n";
    Create_Room("Room " + random_code(), 2, true, kStandardMinutes, kStandardPing);
}

// Without a connection a tap only starts connecting and ends there; the player has to tap again to
// join.
void LobbyManager::OnJoinRandomRoomButtonClicked() {
    eng::MultiplayerClient& mp = eng::multiplayer();
    if (!mp.connected()) {
        mp.connect();
        return;
    }
    // Public play must clear this flag: Place_Card starts the join wait, and on_joined_room shows
    // the room's name, only while it is false.
    private_Room = false;
    Publish_Avatar_Country();
    if (mp.join_random_room()) Show_Inside_Room();
}

// ---- named rooms and the room browser ----

void LobbyManager::Open_Room_Browser() {
    eng::MultiplayerClient& mp = eng::multiplayer();
    if (!mp.connected()) {
        mp.connect();
        return;
    }
    private_Room = false;
    show(Create_Join_WithCode_Can, false);
    show(createJoin, true);
    BT_Create_Room();
    // Room list updates arrive in the lobby, so the browser needs it before it can show online
    // rooms.
    if (!mp.in_lobby()) mp.join_lobby();
}

void LobbyManager::Close_Room_Browser() {
    show(createJoin, false);
    eng::MultiplayerClient& mp = eng::multiplayer();
    // Leaving the lobby leads to on_left_lobby, which forgets the cached online rooms; they return
    // with the updates that follow the next lobby join.
    if (mp.in_lobby()) mp.leave_lobby();
}

void LobbyManager::BT_Create_Room() {
    Show_Tab(0);
}

void LobbyManager::BT_Join_Room() {
    Show_Tab(1);
}

// Tab 0 creates a room and tab 1 joins one. Either choice also clears the stored offline-room
// flag, so that a flag left from an earlier AI room does not carry over.
void LobbyManager::Show_Tab(size_t tab) {
    eng::prefs().set_int(keys::OFFLINE_ROOM_JOIN, 0);
    show(Create_Room_Can, tab == 0);
    show(Join_Room_Can, tab == 1);
    // The tab in front is at full size with its bar; the other smaller, without.
    for (size_t i = 0; i < Create_Join_selected.size(); ++i) {
        eng::Object* marker = Create_Join_selected[i];
        show(marker, i == tab);
        // The marker is the bar inside a tab, so the tab to be scaled is its parent. An empty slot
        // in the list is skipped.
        if (marker && marker->parent()) {
            const float s = i == tab ? 1.0f : 0.8f;
            marker->parent()->set_local_scale({s, s, s});
        }
    }
}

void LobbyManager::OnCreateRoomButtonClicked() {
    eng::prefs().set_int(keys::OFFLINE_ROOM_JOIN, 0);
    // Cleaned first, so the length and duplicate checks below see the very name the room would
    // get.
    const std::string name =
        clean_display_name(RoomNameInputField ? RoomNameInputField->text() : std::string(),
                           kMaxNameChars, eng::wire::kMaxRoomNameBytes);
    // Counts characters, not bytes: "éé" takes four bytes but counts as two and is refused, while
    // "abc" passes.
    if (eng::utf8_length(name) <= 2) {
        Show_Valid_Info(Invalid_Detail);
        return;
    }
    // Compares against roonInfo and not cachedRoomList, since a closed or hidden room still holds
    // its name though it has no row in the list.
    for (const eng::RoomInfo& r : roonInfo)
        if (r.name == name) {
            Show_Valid_Info(Duplicate_Room_Name);
            return;
        }
    private_Room = false;
    // The seat count is held to 2 through 8 whatever the dropdown list contains: a 1 becomes 2 and
    // a 10 becomes 8.
    Create_Room(name, std::clamp(selectMaxPlayer, 2, 8), true, selectedTime, selectedPing);
}

void LobbyManager::playerSelectDropDownValue(eng::Dropdown& dropdown) {
    // A negative value turns into a huge index in the cast, so the single bounds test below covers
    // both ends and the earlier choice stays. The time and ping handlers work the same way.
    const auto i = static_cast<size_t>(dropdown.value());
    if (i < selectPlayerList.size()) selectMaxPlayer = selectPlayerList[i];
}

void LobbyManager::TimeSelectDropDownValue(eng::Dropdown& dropdown) {
    const auto i = static_cast<size_t>(dropdown.value());
    if (i < selectTimeList.size()) selectedTime = selectTimeList[i];
}

void LobbyManager::PingDropDownValue(eng::Dropdown& dropdown) {
    const auto i = static_cast<size_t>(dropdown.value());
    if (i < selectPingList.size()) selectedPing = selectPingList[i];
}

void LobbyManager::Create_Room(const std::string& name, int max_players, bool visible, int minutes,
                               int ping) {
    eng::MultiplayerClient& mp = eng::multiplayer();
    // A true result means the request went out, not that the room exists. The panel opens on that
    // promise, and on_create_room_failed closes it again if the service refuses.
    if (mp.create_room(name, match_room_options(max_players, visible, minutes, ping)))
        Show_Inside_Room();
}

void LobbyManager::Show_Inside_Room() {
    show(playerList, true);
    show(createJoin, false);
}

void LobbyManager::on_create_room_failed(int code, const std::string& message) {
    std::clog << "OnCreateRoomFailed" << message << " (" << code << ")\n";
    // No room came of it: the panel that waits for players would wait for nobody.
    show(playerList, false);
    Show_Valid_Info(Create_Failed);
}

// ---- private rooms ----

void LobbyManager::Create_Or_Join_PrivateRoom() {
    if (!Name_Stored_And_Connected()) return;
    eng::MultiplayerClient& mp = eng::multiplayer();
    mp.set_nickname(eng::prefs().get_string(keys::MAIN_Player_NAME));
    mp.connect();
    show(Create_Join_WithCode_Can, true);
    // Set before any room exists, for both the create and the join side of the code panel. The
    // matchmaking and room browser entry points set it back to false.
    private_Room = true;
}

void LobbyManager::Close_PrivateRoom_Panel() {
    show(Create_Join_WithCode_Can, false);
}

void LobbyManager::Room_Create_Code_2() {
    Create_Code_Room(false);
}

// Opens a hidden two-seat room whose name is the code itself, so BT_JoinRoom_WithCode can join it
// by name. Returns the code, or an empty string when the client is not connected yet (it then
// starts connecting) or the request is not taken; in those cases no panel changes.
std::string LobbyManager::Create_Code_Room(bool for_friends) {
    eng::MultiplayerClient& mp = eng::multiplayer();
    if (!mp.connected()) {
        mp.connect();
        return "";
    }
    const std::string name = eng::prefs().get_string(keys::MAIN_Player_NAME);
    if (!name.empty()) mp.set_nickname(name);
    const std::string code = random_code();
    Publish_Avatar_Country();
    if (!mp.create_room(code, match_room_options(2, false, kStandardMinutes, kStandardPing)))
        return "";
    private_Room = true;
    // The creator did not come in by code. With this flag left true, on_joined_room would take the
    // joiner's branch and hide the code that has to be passed on.
    Join_Private = false;
    show(playerList, true);
    show(Create_Join_WithCode_Can, false);
    show(Private_Room_BG, true);
    // A friend room is entered by the challenge, not by the code: the code stays hidden,
    // and the friends panel is a tap away.
    show(RoomCode_Obj, !for_friends);
    if (RoomCode_TXT) RoomCode_TXT->set_text(code);
    show(FB_Friend_BT_Obj, for_friends);
    return code;
}

void LobbyManager::BT_JoinRoom_WithCode() {
    const std::string code =
        clean_display_name(RoomCode_NameInput ? RoomCode_NameInput->text() : std::string());
    if (!code.empty()) {
        // Join_Private steers both outcomes: on_joined_room lays out the private room, and
        // on_join_room_failed reports a wrong code instead of opening the room list.
        private_Room = Join_Private = true;
        Is_Room_Found = false;
        Publish_Avatar_Country();
        eng::multiplayer().join_room(code);
    } else {
        Show_Valid_Info(Invalid_Detail);
    }
    // Locks after an empty entry too, so repeated taps cannot pile up join requests or messages.
    Lock_Button(Button_JoinRoom_Obj, Join_Code_Lock);
}

// Goes one stage per tap: log in, then connect, then create the room. Each early return ends the
// attempt, and the next tap picks up at the first stage still missing.
void LobbyManager::Room_Create_Code_FB_Login() {
    Facebook_Manager* account = Facebook_Manager::Instance;
    if (!account || !account->LoggedIn) {
        // Friends are an account's: log in first.
        if (account) account->FBLogin();
        return;
    }
    eng::MultiplayerClient& mp = eng::multiplayer();
    if (!Name_Stored_And_Connected()) {
        mp.connect();
        return;
    }
    const std::string code = Create_Code_Room(true);
    if (code.empty()) return;
    if (Facebook_Friend_List::Instance)
        Facebook_Friend_List::Instance->getFriends_PlayingThisGame();
    // Stored only once the creation request was taken, so a failed attempt does not overwrite the
    // earlier code.
    eng::prefs().set_string(keys::CURRENT_ROOM_CODE, code);
}

void LobbyManager::Lock_Button(eng::Button* button, double seconds) {
    if (!button) return;
    button->set_interactable(false);
    // The callback holds the bare pointer, so the button must still exist when the timer fires.
    // The closing 0 means no repeat.
    eng::Engine::current()->scheduler().add_timer(
        *this, [button] { button->set_interactable(true); }, seconds, 0);
}

void LobbyManager::on_join_room_failed(int code, const std::string& message) {
    std::clog << "OnJoinRoomFailed" << message << " (" << code << ")\n";
    // Tested before Join_Private, which may still be set from an earlier code entry. The flag is
    // cleared here so that the next failed join is not reported as an expired challenge.
    if (FB_Request_Accept_Join) {
        FB_Request_Accept_Join = false;
        Show_Valid_Info(Challenge_Expired);
    } else if (Join_Private) {
        Show_Valid_Info(Invalid_Detail);
    } else {
        // A listed room that filled or closed on the way: back to the list.
        show(playerList, false);
        show(createJoin, true);
    }
}

// ---- leaving ----

void LobbyManager::OnLeaveGameButtonClicked() {
    eng::MultiplayerClient& mp = eng::multiplayer();
    if (mp.in_lobby()) mp.leave_lobby();
    mp.leave_room();
    // Puts the full ten seconds back, so the next room does not inherit what was left of this
    // wait.
    joinTimeValue = 10;
    joinTimerStart = false;
    if (joinTimeShow) joinTimeShow->set_text("Wait For : " + std::to_string(10) + "Sec");
    Lock_Button(RoomCreateButton, Create_Lock_After_Leave);
    // Whatever was counting down for this room stops with it.
    for (eng::SequenceId* id : {&countdown_seq_, &offline_countdown_seq_, &server_wait_seq_})
        if (*id) {
            // A stopped countdown never reaches its own reset step, which is why the ready flag,
            // the count and the text object are restored by hand below. Stopping Server_Wait also
            // keeps it from joining a random room after the player has left.
            eng::stop_sequence(*id);
            *id = 0;
        }
    // While this stays true, on_player_properties_update will not start another countdown.
    checkbothReady = false;
    startWait_Time = 3;
    show(Gamestart_TXT_Obj, false);
    show(RoomCode_Obj, false);
    show(Private_Room_BG, false);
    show(playerList, false);
    Join_Private = false;
    // The AI room preview's cards belong to no room.
    Clear_Player_Cards();
}

void LobbyManager::on_left_room() {
    Clear_Player_Cards();
    if (!pending_join_.empty()) {
        // Emptied before the join, so that a later leave does not send the player back to this
        // room.
        const std::string name = std::exchange(pending_join_, {});
        eng::multiplayer().join_room(name);
    }
}

void LobbyManager::Join_Listed_Room(const std::string& name) {
    eng::MultiplayerClient& mp = eng::multiplayer();
    if (mp.in_room()) {
        // One room at a time: this one is left first, the listed one joined after.
        pending_join_ = name;
        // The join continues in on_left_room, which picks up the pending name.
        mp.leave_room();
        return;
    }
    mp.join_room(name);
}

// Covers online cards, kept by actor number, and the AI preview's cards, kept in a plain list. A
// leave can run it twice, from the button and from on_left_room; the second run finds both empty.
void LobbyManager::Clear_Player_Cards() {
    if (playerListEntries)
        for (auto& [actor, card] : *playerListEntries) drop(card);
    playerListEntries.reset();
    for (eng::Object* card : offline_cards_) drop(card);
    offline_cards_.clear();
}

// ---- the room list ----

void LobbyManager::on_room_list_update(const std::vector<eng::RoomInfo>& rooms) {
    eng::MultiplayerClient& mp = eng::multiplayer();
    // The service sends what changed; the duplicate check needs every listed room.
    roonInfo.clear();
    for (const eng::RoomInfo& r : mp.room_list())
        if (!r.removed) roonInfo.push_back(r);
    // Unlike roonInfo, the cache is patched entry by entry and holds only rooms that can be
    // joined. A room that closes or hides when its match starts drops out here, and erasing an
    // unknown name does nothing.
    for (const eng::RoomInfo& r : rooms) {
        if (r.open && r.visible && !r.removed)
            cachedRoomList[r.name] = r;
        else
            cachedRoomList.erase(r.name);
    }
    Rebuild_Room_List();
}

void LobbyManager::on_left_lobby() {
    cachedRoomList.clear();
    // The sample rooms stay: they lead into the AI room, lobby or not.
    Rebuild_Room_List();
}

void LobbyManager::Clear_Room_List() {
    for (auto& [name, entry] : roomListEntries) drop(entry);
    roomListEntries.clear();
}

// Builds all rows anew from the cache: online rooms first, then the sample rooms. The early return
// leaves the list without rows but keeps the cache, so a later call can still fill it.
void LobbyManager::Rebuild_Room_List() {
    Clear_Room_List();
    eng::Engine* e = eng::Engine::current();
    if (!e || !RoomListContent || RoomListEntryPrefab.empty()) return;
    auto add = [&](const std::string& name, int count, int max, int minutes, int ping, Mode mode) {
        eng::Object* o = e->instantiate(RoomListEntryPrefab, {}, {}, RoomListContent);
        if (!o) return;
        o->set_name("RoomEntry_" + name);
        if (auto* entry = o->get<::RoomListEntryPrefab>()) {
            entry->mode = mode;
            entry->Initialize(name, count, max, minutes, ping);
        }
        // Keyed by room name, one row per name. When the join wait runs out, on_frame picks its
        // random room from this map, sample rooms included.
        roomListEntries[name] = o;
    };
    for (const auto& [name, r] : cachedRoomList)
        add(name, r.player_count, r.max_players,
            read_property(r.properties, room_props::currentRoomTime),
            read_property(r.properties, room_props::MaxPingKey), Mode::online);
    for (const std::string& name : randomFiveRooms)
        if (!roomListEntries.count(name))
            add(name, 1, totalPlayer, serverTime, serverPing, Mode::offline);
}

void LobbyManager::Add_Offline_Entries() {
    Rebuild_Room_List();
}

// ---- inside a room ----

void LobbyManager::on_joined_room() {
    Is_Room_Found = true;
    eng::PrefStore& p = eng::prefs();
    eng::MultiplayerClient& mp = eng::multiplayer();
    // Only for a player who typed a code; the creator's panels were already set in
    // Create_Code_Room.
    if (private_Room && Join_Private) {
        show(Create_Join_WithCode_Can, false);
        show(RoomCode_Obj, false);
        show(Private_Room_BG, true);
        show(playerList, true);
        show(FB_Friend_BT_Obj, false);
    }
    // Entry through a friend's challenge: the stored mode is switched to online play and the
    // offline-room flag cleared, whatever the player had chosen before.
    if (FB_Request_Accept_Join) {
        p.set_int(keys::ONLINE_MODE, 1);
        p.set_int(keys::MODE_SELECT, 1);
        p.set_int(keys::OFFLINE_ROOM_JOIN, 0);
        FB_Request_Accept_Join = false;
        show(Private_Room_BG, true);
        show(playerList, true);
        show(RoomCode_Obj, false);
        show(FB_Friend_BT_Obj, false);
    }
    Publish_Avatar_Country();
    // A private room's name is its code, so the label stays blank there.
    if (Room_Name_TXT) Room_Name_TXT->set_text(private_Room ? "" : mp.current_room().name);
    if (!playerListEntries) playerListEntries.emplace();
    for (const eng::NetPlayer& player : mp.players()) {
        eng::Object* card = Add_Player_Card(player);
        if (!card) continue;
        ScoreExtensions::SetEnvironment_ID(mp, player, Envi_Random_Val);
        // An absent property is not the same as "not ready": the card is then left as Initialize
        // set it up.
        if (player.properties.has(player_props::IsPlayerReady.name))
            if (auto* c = card->get<PlayerListCustom>())
                c->SetPlayerReady(read_property(player.properties, player_props::IsPlayerReady));
        Place_Card(*card, player);
    }
    LocalPlayerPropertiesUpdated();
    // Published as false on every join, so that a true from an earlier match does not count for
    // this one.
    eng::NetProperties loaded;
    put_property(loaded, player_props::PlayerLoadedLevel, false);
    mp.set_local_player_properties(loaded);
}

eng::Object* LobbyManager::Add_Player_Card(const eng::NetPlayer& player) {
    eng::Engine* e = eng::Engine::current();
    if (!e || !InsideRoomPanel || PlayerListEntryPrefab.empty()) return nullptr;
    if (!playerListEntries) playerListEntries.emplace();
    // An actor has at most one card. If one is already there, it is dropped before its replacement
    // takes the map entry.
    if (auto it = playerListEntries->find(player.actor); it != playerListEntries->end())
        drop(it->second);
    eng::Object* o = e->instantiate(PlayerListEntryPrefab, {}, {}, InsideRoomPanel);
    if (!o) return nullptr;
    if (auto* c = o->get<PlayerListCustom>()) {
        c->mode = Mode::online;
        c->Initialize(player.actor, player.nickname,
                      read_property(player.properties, player_props::Avtar),
                      read_property(player.properties, player_props::Country), player,
                      read_property(player.properties, player_props::fb_id));
    }
    (*playerListEntries)[player.actor] = o;
    return o;
}

// The slot follows the role, not who is looking: the master stands left at -Card_X and the other
// player right at Card_X, on both clients.
void LobbyManager::Place_Card(eng::Object& card, const eng::NetPlayer& player) {
    auto* rt = card.get<eng::RectTransform>();
    if (!rt) return;
    // Scripts and people find the two cards by their slot.
    card.set_name(player.is_master ? "PlayerCard_Master" : "PlayerCard_Other");
    if (auto* anim = card.get<eng::Animation>())
        anim->play(player.is_master ? "player_come_left" : "player_come_right");
    if (player.is_master) {
        show(Wait_Join_Demo_Player, true);
        // Only a public room has the timed wait. Each placed card sets this flag anew, so the last
        // one decides: master first, then the other player, leaves it off.
        if (!private_Room) joinTimerStart = true;
        rt->anchored_position = {-Card_X, Card_Y};
        // Despite the names, right_x and right_y hold the master's place on the left, and left_x
        // and left_y the other player's on the right.
        right_x = rt->anchored_position.x;
        right_y = rt->anchored_position.y;
        right_z = 0;
    } else {
        show(Wait_Join_Demo_Player, false);
        joinTimerStart = false;
        rt->anchored_position = {Card_X, Card_Y};
        left_x = rt->anchored_position.x;
        left_y = rt->anchored_position.y;
        left_z = 0;
    }
}

void LobbyManager::on_player_entered(const eng::NetPlayer& player) {
    Publish_Avatar_Country();
    eng::Object* card = Add_Player_Card(player);
    LocalPlayerPropertiesUpdated();
    // A newcomer who is not the master takes the right slot, which also ends the join wait.
    if (card) Place_Card(*card, player);
}

void LobbyManager::on_player_left(const eng::NetPlayer& player) {
    if (playerListEntries) {
        if (auto it = playerListEntries->find(player.actor); it != playerListEntries->end()) {
            drop(it->second);
            playerListEntries->erase(it);
        }
    }
    // The departed player may have been the one not ready, so the start button is worked out
    // again.
    LocalPlayerPropertiesUpdated();
}

void LobbyManager::on_master_client_switched(const eng::NetPlayer& /*new_master*/) {
    // CheckPlayersReady is false on any client but the master, so the button can first appear on
    // the new one here. The cards keep their slots.
    LocalPlayerPropertiesUpdated();
}

void LobbyManager::on_player_properties_update(const eng::NetPlayer& player,
                                               const eng::NetProperties& changed) {
    if (eng::Object* card = Player_Card(player.actor))
        if (auto* c = card->get<PlayerListCustom>()) {
            // The changed set carries only the keys of this update, hence the tests before
            // reading; Refresh gets the player with the full set.
            if (changed.has(player_props::IsPlayerReady.name))
                c->SetPlayerReady(read_property(changed, player_props::IsPlayerReady));
            if (changed.has(player_props::Avtar.name) || changed.has(player_props::Country.name) ||
                changed.has(player_props::MatchResults.name))
                c->Refresh(player);
        }
    show(StartGameButton, false);
    // Passes on the master alone. The flag keeps further property changes during the count from
    // setting it back to 3.
    if (CheckPlayersReady() && !checkbothReady) {
        checkbothReady = true;
        startWait_Time = 3;
        Start_Countdown();
    }
}

eng::Object* LobbyManager::Player_Card(int actor) const {
    if (!playerListEntries) return nullptr;
    auto it = playerListEntries->find(actor);
    return it == playerListEntries->end() ? nullptr : it->second;
}

// Tests readiness, not the number of players: a master alone and ready passes too. Countdown_Step
// looks for a second player when the count reaches zero and, finding none, brings back the way
// out.
bool LobbyManager::CheckPlayersReady() const {
    eng::MultiplayerClient& mp = eng::multiplayer();
    if (!mp.in_room() || !mp.is_master_client()) return false;
    for (const eng::NetPlayer& player : mp.players())
        if (!read_property(player.properties, player_props::IsPlayerReady)) return false;
    return true;
}

void LobbyManager::LocalPlayerPropertiesUpdated() {
    show(StartGameButton, CheckPlayersReady());
}

void LobbyManager::OnStartGameButtonClicked() {
    eng::MultiplayerClient& mp = eng::multiplayer();
    // Through the client, so every player of the room loads it with the master.
    mp.load_level("Loading");
    // Closed and hidden, the room takes no late joiner into a running match and disappears from
    // the other clients' room lists.
    mp.set_room_open(false);
    mp.set_room_visible(false);
}
