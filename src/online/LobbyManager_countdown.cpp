// The lobby's clocks: the join wait of a player alone in a public room, the 3-2-1 start
// countdown of a full room, and the AI room preview with its own countdown.
#include <string>

#include "online/LobbyManager.h"
#include "online/PlayerListCustom.h"
#include "online/RoomListEntryPrefab.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/net/multiplayer_client.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "state/PrefKeys.h"

namespace {

void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

void show(eng::Button* b, bool on) {
    if (b) b->object().set_active(on);
}

std::string countdown_text(int seconds) {
    return "GAME WILL START IN  <color=yellow><size=50>" + std::to_string(seconds) +
           "</size></color>  SECONDS";
}

}  // namespace

// ---- the join wait ----

void LobbyManager::on_frame() {
    if (!joinTimerStart) return;
    if (joinTimeShow)
        joinTimeShow->set_text("Wait For : " + std::to_string(static_cast<int>(joinTimeValue)) +
                               "<size=40>sec</size>");
    joinTimeValue -= static_cast<float>(eng::Engine::current()->time().delta());
    if (joinTimeValue > 0) return;
    joinTimerStart = false;
    if (Valid_info_TXT) Valid_info_TXT->set_text("");
    eng::MultiplayerClient& mp = eng::multiplayer();
    // Nobody is let in while the player heads elsewhere.
    mp.set_room_open(false);
    mp.set_room_visible(false);
    if (roomListEntries.empty()) return;
    auto it = roomListEntries.begin();
    std::advance(it, eng::random().range(0, static_cast<int>(roomListEntries.size())));
    if (auto* entry = it->second->get<::RoomListEntryPrefab>()) entry->onButtonClick();
}

void LobbyManager::Restart_Join_Wait() {
    joinTimerStart = true;
    if (gameStartTxt) gameStartTxt->set_text("");
}

// ---- the start countdown ----

void LobbyManager::Start_Countdown() {
    show(backBtStart, false);
    show(Gamestart_TXT_Obj, true);
    show(RoomCode_Obj, false);
    // The master starts it on the ready properties and the other client on its card; each
    // runs one.
    if (countdown_seq_ && eng::sequence_running(countdown_seq_)) return;
    countdown_seq_ = start_sequence(*this, Countdown_Step());
}

eng::Task LobbyManager::Countdown_Step() {
    eng::MultiplayerClient& mp = eng::multiplayer();
    auto reset = [this] {
        checkbothReady = false;
        show(Gamestart_TXT_Obj, false);
        if (gameStartTxt) gameStartTxt->set_text("");
    };
    while (true) {
        if (gameStartTxt) gameStartTxt->set_text(countdown_text(startWait_Time));
        co_await eng::wait(1.0);
        --startWait_Time;
        if (startWait_Time <= 0) {
            const bool two = mp.in_room() && mp.current_room().player_count > 1;
            if (mp.is_master_client() && two) {
                OnStartGameButtonClicked();
            } else if (!two) {
                // The other player left: this one may leave too, or wait for the next.
                show(backBtStart, true);
                startWait_Time = 3;
            }
            reset();
            co_return;
        }
        if (joinTimerStart) {
            // The other player left during the count: back to waiting, with the way out.
            show(backBtStart, true);
            startWait_Time = 3;
            reset();
            co_return;
        }
    }
}

// ---- the AI room preview ----

void LobbyManager::customRooms(const std::string& nickName, int avtar, int country) {
    eng::Engine* e = eng::Engine::current();
    if (!e || !InsideRoomPanel || PlayerListEntryPrefab.empty()) return;
    // The preview shows two cards: the room's own cards (if the wait ran in one) go.
    Clear_Player_Cards();
    eng::PrefStore& p = eng::prefs();
    auto card = [&](float x) -> PlayerListCustom* {
        eng::Object* o = e->instantiate(PlayerListEntryPrefab, {}, {}, InsideRoomPanel);
        if (!o) return nullptr;
        o->set_name(x < 0 ? "PlayerCard_Master" : "PlayerCard_Other");
        if (auto* anim = o->get<eng::Animation>())
            anim->play(x < 0 ? "player_come_left" : "player_come_right");
        offline_cards_.push_back(o);
        if (auto* rt = o->get<eng::RectTransform>()) rt->anchored_position = {x, Card_Y};
        auto* c = o->get<PlayerListCustom>();
        if (c) c->mode = Mode::offline;
        return c;
    };
    if (PlayerListCustom* mine = card(-Card_X))
        mine->Initialize_2(nickName, avtar - 1, country - 1, 1);

    const auto& names = p.get_int(keys::IND_PAK_MODE_SELECT) == 1 ? playerNameRandomListPakistan
                                                                  : playerNameRandomListIndia;
    const std::string name =
        names.empty()
            ? std::string("Guest")
            : names[static_cast<size_t>(eng::random().range(0, static_cast<int>(names.size())))];
    const int avatar = eng::random().range(0, 4);
    p.set_int(keys::OFFLINE_AI_AVTAR_ID, avatar);
    show(Wait_Join_Demo_Player, false);
    if (PlayerListCustom* other = card(Card_X))
        other->Initialize_2(name, avatar, country == 1 ? 1 : 0, 2);
    p.set_string(keys::OFFLINE_AI_NAME, name);

    show(backBtStart, false);
    show(Gamestart_TXT_Obj, true);
    show(RoomCode_Obj, false);
    startWait_Time = 3;
    if (offline_countdown_seq_) eng::stop_sequence(offline_countdown_seq_);
    offline_countdown_seq_ = start_sequence(*this, Offline_Countdown());
}

eng::Task LobbyManager::Offline_Countdown() {
    while (true) {
        if (gameStartTxt) gameStartTxt->set_text(countdown_text(startWait_Time));
        co_await eng::wait(1.0);
        --startWait_Time;
        if (startWait_Time <= 0) {
            eng::MultiplayerClient& mp = eng::multiplayer();
            // The AI room is played alone: a room this client still sits in is left.
            if (mp.in_room()) mp.leave_room();
            if (eng::Engine* e = eng::Engine::current()) e->load_scene("Loading");
            co_return;
        }
        if (joinTimerStart) co_return;
    }
}
