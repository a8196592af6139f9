/*
 * Fills a lobby card from room properties or from the offline preview's arguments, then runs the
 * ready handshake by polling. Initialize or Initialize_2 must come before on_start, because the
 * player and mode they set decide whether properties are published and the room timer starts. The
 * timer looks at the room until isClickReady is set, while on_frame watches the store for the flag
 * that moves the card to the master slot and re-arms the handshake. Local state goes out as player
 * properties; a member's state comes in through Initialize, Refresh and SetPlayerReady.
 */
#include "online/PlayerListCustom.h"

#include "online/LobbyManager.h"
#include "online/ScoreExtensions.h"
#include "online/match_properties.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/net/multiplayer_client.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "state/PrefKeys.h"

namespace {

void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

// The picture at `index`, or none when the list is shorter.
PlayerListCustom::Picture at(const std::vector<PlayerListCustom::Picture>& list, int index) {
    // A 1-based value of 0 arrives here as -1. The null result makes the callers keep the picture
    // already shown.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)];
}

// The local history: "MATCH_RESULT_1".."MATCH_RESULT_5".
std::vector<int> stored_results() {
    std::vector<int> codes;
    for (int k = 1; k <= 5; ++k) codes.push_back(eng::prefs().get_int(keys::MATCH_RESULT(k)));
    return codes;
}

// A published history: one digit a match; anything else reads as no result.
std::vector<int> published_results(const std::string& digits) {
    std::vector<int> codes;
    for (size_t i = 0; i < 5; ++i) {
        // A short string is padded at the end: "12" gives 1, 2, 0, 0, 0. Digits after the fifth
        // are ignored.
        const char c = i < digits.size() ? digits[i] : '0';
        codes.push_back(c == '1' ? 1 : (c == '2' ? 2 : 0));
    }
    return codes;
}

}  // namespace

std::string Published_Match_Results() {
    std::string digits;
    // Unknown codes become '0', so the string keeps its five places: stored 1, 2, 0, 1, 1 is
    // published as "12011".
    for (int code : stored_results()) digits += code == 1 ? '1' : (code == 2 ? '2' : '0');
    return digits;
}

bool PlayerListCustom::is_local() const {
    // Compares actor numbers, not whole records, because the card holds its own copy of the
    // player, whose properties can be older than the client's.
    return player.valid() && player.actor == eng::multiplayer().local_player().actor;
}

void PlayerListCustom::show_avatar(int index) {
    if (!Selected_Avtar_Player) return;
    if (Picture p = at(All_Avtar_Image, index)) Selected_Avtar_Player->texture = p;
}

void PlayerListCustom::show_country(int index) {
    if (PlayerColorImage)
        if (Picture p = at(Ind_PAK_SPR, index)) PlayerColorImage->texture = p;
    if (PlayerReadyImage)
        if (Picture p = at(ReadyImage, index)) PlayerReadyImage->texture = p;
}

void PlayerListCustom::show_results(const std::vector<int>& codes) {
    // Stops at the shorter of the two lists, so slots without a code keep their picture.
    for (size_t i = 0; i < Last_5_Match.size() && i < codes.size(); ++i) {
        if (!Last_5_Match[i]) continue;
        const int code = codes[i] == 1 || codes[i] == 2 ? codes[i] : 0;
        if (Picture p = at(Achieve_Result_Image, code)) Last_5_Match[i]->texture = p;
    }
}

void PlayerListCustom::show_random_results() {
    std::vector<int> codes;
    for (size_t i = 0; i < Last_5_Match.size(); ++i) codes.push_back(eng::random().range(1, 3));
    show_results(codes);
}

void PlayerListCustom::Initialize(int playerId, const std::string& playerName, int avtar,
                                  int country, const eng::NetPlayer& p,
                                  const std::string& /*fb_id*/) {
    ownerId = playerId;
    player = p;
    if (PlayerNameText) PlayerNameText->set_text(playerName);
    // Room properties count from 1 and the picture lists from 0, so avatar 3 uses index 2.
    // Initialize_2 gets 0-based values and passes them on unchanged.
    show_avatar(avtar - 1);
    show_country(country - 1);
    // Returning here also keeps the local name out of Opponent_Player_Name_Save, which
    // Player_Spawner later puts on the opponent's end panel.
    if (is_local()) {
        show_results(stored_results());
        return;
    }
    // A real opponent shows the history he published, not a made-up one; pictures of social
    // accounts are not fetched, so the card keeps his chosen avatar.
    eng::prefs().set_string(keys::Opponent_Player_Name_Save, playerName);
    show_results(published_results(read_property(p.properties, player_props::MatchResults)));
}

void PlayerListCustom::Initialize_2(const std::string& playerName, int avtar, int country,
                                    int Player_Number) {
    // Offline mode makes on_start return before it publishes anything or adds the room timer, and
    // on_frame then just keeps the ready mark up.
    mode = Mode::offline;
    if (PlayerNameText) PlayerNameText->set_text(playerName);
    show_avatar(avtar);
    show_country(country);
    show(readyTxt, true);
    if (Player_Number == 1)
        show_results(stored_results());
    else
        show_random_results();
}

void PlayerListCustom::Refresh(const eng::NetPlayer& p) {
    player = p;
    const int avtar = read_property(p.properties, player_props::Avtar);
    const int country = read_property(p.properties, player_props::Country);
    // A value of 0 or less leaves the picture from Initialize in place, so an update without these
    // properties does not blank the card.
    if (avtar > 0) show_avatar(avtar - 1);
    if (country > 0) show_country(country - 1);
    // The local card keeps the results read from the store; the published copy is meant for the
    // other client.
    if (!is_local())
        show_results(published_results(read_property(p.properties, player_props::MatchResults)));
}

void PlayerListCustom::SetPlayerReady(bool ready) {
    isPlayerReady = ready;
    show(readyTxt, ready);
}

void PlayerListCustom::publish_ready() {
    eng::NetProperties props;
    put_property(props, player_props::IsPlayerReady, isPlayerReady);
    put_property(props, player_props::Country, eng::prefs().get_int(keys::IND_PAK_MODE_SELECT));
    eng::multiplayer().set_local_player_properties(props);
}

void PlayerListCustom::on_start() {
    if (PlayerReadyButton) show(&PlayerReadyButton->object(), false);
    // A ready state that arrived before the card started keeps its mark.
    show(readyTxt, mode == Mode::offline || isPlayerReady);
    if (mode == Mode::offline) return;
    if (is_local()) {
        eng::MultiplayerClient& mp = eng::multiplayer();
        eng::NetProperties props;
        put_property(props, player_props::IsPlayerReady, isPlayerReady);
        put_property(props, player_props::PlayerLives, 3);
        put_property(props, player_props::MatchResults, Published_Match_Results());
        mp.set_local_player_properties(props);
        ScoreExtensions::SetScore(mp, mp.local_player(), 0);
        if (PlayerReadyButton) PlayerReadyButton->add_on_click([this] { playerIsReady(); });
    }
    // Local and remote cards both get this timer. On a remote card it keeps the ready button
    // hidden, and the check does nothing more once isClickReady is set.
    eng::Engine::current()->scheduler().add_timer(
        *this, [this] { checkCurrentPlayerInRoom(); }, kRoomCheckDelay, kRoomCheckPeriod);
}

void PlayerListCustom::checkCurrentPlayerInRoom() {
    // Without this latch the next tick would call playerIsReady again, and since that toggles
    // isPlayerReady, the player would flip between ready and not ready every second.
    if (isClickReady) return;
    eng::MultiplayerClient& mp = eng::multiplayer();
    LobbyManager* lobby = LobbyManager::Instance;
    const int count = mp.in_room() ? mp.current_room().player_count : 0;
    if (count == 1 && lobby && lobby->StartGameButton)
        show(&lobby->StartGameButton->object(), false);
    // Outside a room the count is 0, so that case ends here too.
    if (count < 2 || !is_local()) {
        if (PlayerReadyButton) show(&PlayerReadyButton->object(), false);
        return;
    }
    if (PlayerReadyButton) show(&PlayerReadyButton->object(), true);
    playerIsReady();
    // The client that is not master starts the countdown here; the master has already told the
    // lobby inside playerIsReady.
    if (!mp.is_master_client() && lobby) lobby->Start_Countdown();
}

void PlayerListCustom::playerIsReady() {
    if (PlayerReadyButton) show(&PlayerReadyButton->object(), false);
    isClickReady = true;
    SetPlayerReady(!isPlayerReady);
    show(readyTxt, true);
    publish_ready();
    if (eng::multiplayer().is_master_client() && LobbyManager::Instance)
        LobbyManager::Instance->LocalPlayerPropertiesUpdated();
}

void PlayerListCustom::on_frame() {
    if (mode == Mode::offline) {
        show(readyTxt, true);
        return;
    }
    eng::PrefStore& p = eng::prefs();
    if (p.get_int(keys::ChangeMasterPosition) != 1) return;
    // The flag is shared by the cards through the store. Resetting it before the work lets one
    // departure move one card.
    p.set_int(keys::ChangeMasterPosition, 0);
    LobbyManager* lobby = LobbyManager::Instance;
    if (lobby) {
        lobby->Restart_Join_Wait();
        if (auto* rt = object().get<eng::RectTransform>())
            rt->anchored_position = {lobby->right_x, lobby->right_y};
        object().set_name("PlayerCard_Master");
        show(lobby->Wait_Join_Demo_Player, true);
    }
    show(readyTxt, false);
    // Re-arms the room timer's check for the next opponent. After a finished handshake
    // isPlayerReady goes from true to false here, so the toggle in playerIsReady brings it back to
    // true when someone joins.
    isClickReady = false;
    isPlayerReady = !isPlayerReady;
    publish_ready();
}
