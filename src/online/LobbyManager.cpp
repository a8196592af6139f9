/*
 * Keeps the player's name and avatar in step between the preference store, the input fields and
 * the multiplayer client, and keeps that client connected. on_created sets the starting selections
 * and registers for the client's callbacks; the first on_enabled restores the stored profile and
 * starts a repeating connection check. Both name-entry paths clean the text, store it and end in
 * FB_Login_Network, which publishes the player's properties. Avatar choices are stored first, then
 * sent if a match can see them, then shown by Highlight_Avatar.
 */
#include "online/LobbyManager.h"

#include <algorithm>

#include "online/display_name.h"
#include "online/match_properties.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/net/multiplayer_client.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/tween.h"
#include "platform/ui/input_field.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/text.h"
#include "social/Facebook_Manager.h"
#include "state/PrefKeys.h"

LobbyManager* LobbyManager::Instance = nullptr;

namespace {

void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

}  // namespace

LobbyManager::LobbyManager() {
    roomNameRandomList = {"NeverDie",    "FirePlay",    "Anonymous",  "Nuclear Dudes", "BlackDevil",
                          "DeathBurner", "DeadSkull",   "ClanVirus",  "Sladers",       "Legends",
                          "Predator",    "Sinners",     "NewMoon",    "AshBurn",       "MadNess",
                          "AntiStress",  "BlackZone",   "Furien",     "Rangos",        "Inferno",
                          "RedDevil",    "BrotherHood", "Biergarten", "GazMyas",       "FRALLION"};
    // Half men's and half women's names in each list.
    playerNameRandomListIndia = {
        "Aarav",  "Vihaan", "Arjun",   "Rohan",   "Kabir",  "Aditya", "Rahul",  "Vikram", "Sanjay",
        "Amit",   "Karan",  "Nikhil",  "Manish",  "Deepak", "Suresh", "Rajesh", "Anil",   "Vijay",
        "Ravi",   "Gaurav", "Harsh",   "Yash",    "Ishaan", "Mohit",  "Pranav", "Priya",  "Ananya",
        "Aditi",  "Pooja",  "Neha",    "Kavya",   "Riya",   "Sneha",  "Divya",  "Meera",  "Anjali",
        "Shreya", "Isha",   "Nisha",   "Lakshmi", "Sunita", "Geeta",  "Radha",  "Asha",   "Kiran",
        "Simran", "Tanvi",  "Pallavi", "Jyoti",   "Swati"};
    playerNameRandomListPakistan = {
        "Ahmed",  "Ali",    "Hassan", "Usman",  "Bilal",  "Hamza",  "Imran",   "Faisal", "Zain",
        "Saad",   "Asad",   "Kamran", "Tariq",  "Junaid", "Waqas",  "Shahid",  "Adnan",  "Fahad",
        "Omar",   "Salman", "Danish", "Haris",  "Noman",  "Rizwan", "Talha",   "Ayesha", "Fatima",
        "Zainab", "Hira",   "Sana",   "Maryam", "Amna",   "Iqra",   "Mahnoor", "Sadia",  "Rabia",
        "Nimra",  "Areeba", "Kinza",  "Saba",   "Bushra", "Farah",  "Mehwish", "Sidra",  "Anum",
        "Laiba",  "Hina",   "Uzma",   "Zara",   "Noor"};
}

void LobbyManager::on_created() {
    eng::MultiplayerClient& mp = eng::multiplayer();
    // When the master loads the match, every client of the room loads it too.
    mp.set_automatic_scene_sync(true);
    // Each selection starts at the first value of its list; an empty list leaves the selection at
    // its present value.
    if (!selectPlayerList.empty()) selectMaxPlayer = selectPlayerList.front();
    if (!selectTimeList.empty()) selectedTime = selectTimeList.front();
    if (!selectPingList.empty()) selectedPing = selectPingList.front();
    if (!Instance) Instance = this;
    // Five draws with repeats allowed, then only the distinct names in first-seen order.
    eng::Random& rng = eng::random();
    randomFiveRooms.clear();
    // The upper bound of range is excluded, so 25 names give indexes 0 to 24; an empty list ends
    // the loop before a draw.
    for (int i = 0; i < 5 && !roomNameRandomList.empty(); ++i) {
        const std::string& name = roomNameRandomList[static_cast<size_t>(
            rng.range(0, static_cast<int>(roomNameRandomList.size())))];
        if (std::find(randomFiveRooms.begin(), randomFiveRooms.end(), name) ==
            randomFiveRooms.end())
            randomFiveRooms.push_back(name);
    }
    mp.add_listener(this);
    // Lets on_destroyed unregister only a listener that was really added.
    listening_ = true;
}

void LobbyManager::on_enabled() {
    // Enabling the object again must not repeat this: it would add a second connection timer and a
    // second set of offline entries.
    if (first_enable_done_) return;
    first_enable_done_ = true;
    eng::PrefStore& p = eng::prefs();
    eng::MultiplayerClient& mp = eng::multiplayer();
    Envi_Random_Val = eng::random().range(0, 3);
    BT_Create_Room();
    FB_Request_Accept_Join = false;
    if (!selectTimeList.empty()) serverTime = selectTimeList.front();
    if (!selectPingList.empty())
        serverPing = selectPingList[static_cast<size_t>(
            eng::random().range(0, static_cast<int>(selectPingList.size())))];
    if (!selectPlayerList.empty()) totalPlayer = selectPlayerList.front();

    const std::string name = p.get_string(keys::MAIN_Player_NAME);
    // A returning player skips the name entry and connects at once. Without a stored name the
    // nickname stays unset here, though the timer below still connects.
    if (!name.empty()) {
        if (PlayerNameInput) PlayerNameInput->set_text(name);
        if (PlayerNameInput_SettingDialog) PlayerNameInput_SettingDialog->set_text(name);
        mp.set_nickname(name);
        mp.connect();
    }
    // Runs once per store: a missing marker reads as 0, avatar 3 becomes the default and the
    // marker turns 100, so later launches keep the player's own choice.
    if (p.get_int(keys::Avtar_DEFAULT_VALUE_SET_ONETIME) == 0) {
        p.set_int(keys::Selected_Avtar_ID, 3);
        p.set_int(keys::Avtar_DEFAULT_VALUE_SET_ONETIME, 100);
    }
    Avtar_ID = p.get_int(keys::Selected_Avtar_ID);
    Highlight_Avatar(Avtar_ID);
    connection_timer_ = eng::Engine::current()->scheduler().add_timer(
        *this, [this] { Check_Connection(); }, Connection_Check_Period, Connection_Check_Period);
    Add_Offline_Entries();
}

void LobbyManager::on_destroyed() {
    if (listening_) eng::multiplayer().remove_listener(this);
    listening_ = false;
    if (Instance == this) Instance = nullptr;
}

void LobbyManager::Check_Connection() {
    eng::MultiplayerClient& mp = eng::multiplayer();
    // Called every Connection_Check_Period, so a lost connection is tried again about a second
    // later.
    if (!mp.connected()) mp.connect();
}

bool LobbyManager::Name_Stored_And_Connected() const {
    return !eng::prefs().get_string(keys::MAIN_Player_NAME).empty() &&
           eng::multiplayer().connected();
}

void LobbyManager::Publish_Avatar_Country() {
    eng::PrefStore& p = eng::prefs();
    eng::NetProperties props;
    // Reads the store rather than Avtar_ID, so whatever was last saved is what the other players
    // get.
    put_property(props, player_props::Avtar, p.get_int(keys::Selected_Avtar_ID));
    put_property(props, player_props::Country, p.get_int(keys::IND_PAK_MODE_SELECT));
    eng::multiplayer().set_local_player_properties(props);
}

// ---- names ----

void LobbyManager::OnLoginButtonClicked() {
    const std::string name =
        clean_display_name(PlayerNameInput ? PlayerNameInput->text() : std::string());
    // The settings field receives the cleaned name even when it is empty and refused just below.
    if (PlayerNameInput_SettingDialog) PlayerNameInput_SettingDialog->set_text(name);
    if (name.empty()) {
        Show_Valid_Info(Invalid_Detail);
        return;
    }
    eng::PrefStore& p = eng::prefs();
    eng::MultiplayerClient& mp = eng::multiplayer();
    // FB_Login_Network repeats the nickname and the connection, then adds the avatar, country and
    // account id.
    mp.set_nickname(name);
    mp.connect();
    show(EnterNameObj, false);
    p.set_string(keys::MAIN_Player_NAME, name);
    // The name labels read the store, so they show the new name without a refresh.
    FB_Login_Network(name);
    if (p.get_int(keys::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW) == 0)
        p.set_int(keys::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW, 100);
}

void LobbyManager::BT_Setting_Back_OnSavePlayerName() {
    const std::string name = clean_display_name(
        PlayerNameInput_SettingDialog ? PlayerNameInput_SettingDialog->text() : std::string());
    // Counts characters, not bytes, so names in any script are measured alike: "Al" is refused,
    // "Ali" is stored. A refusal shows no message and keeps the old name.
    if (eng::utf8_length(name) <= 2) return;
    eng::prefs().set_string(keys::MAIN_Player_NAME, name);
    if (PlayerNameInput) PlayerNameInput->set_text(name);
    FB_Login_Network(name);
}

void LobbyManager::FB_Login_Network(const std::string& name) {
    if (name.empty()) return;
    eng::MultiplayerClient& mp = eng::multiplayer();
    mp.set_nickname(name);
    mp.connect();
    Publish_Avatar_Country();
    // A guest publishes no account id; a logged-in player his account's.
    const Facebook_Manager* account = Facebook_Manager::Instance;
    eng::NetProperties props;
    // The key is sent for a guest too, with an empty text as its value.
    put_property(props, player_props::fb_id,
                 account && account->LoggedIn ? account->facebookIDMy : std::string());
    mp.set_local_player_properties(props);
}

// ---- avatars ----

void LobbyManager::BT_Avtar_Index_SET(int val) {
    // Avatars count from 1; a 0 (a profile that never stored one) chooses nothing.
    if (val < 1) return;
    Avtar_ID = val;
    eng::PrefStore& p = eng::prefs();
    p.set_int(keys::Selected_Avtar_ID, val);
    eng::MultiplayerClient& mp = eng::multiplayer();
    // Outside online mode the choice is only stored; Publish_Avatar_Country sends it at the next
    // FB_Login_Network.
    if (p.get_int(keys::ONLINE_MODE) == 1 && mp.connected()) {
        eng::NetProperties props;
        put_property(props, player_props::Avtar, val);
        mp.set_local_player_properties(props);
    }
    Highlight_Avatar(val);
}

// Calms every marker of both sets before lighting the chosen one, so the old choice need not be
// known and at most one marker per set stays lit. The size change is applied to the marker's
// parent: 1.2 when chosen, 1 otherwise.
void LobbyManager::Highlight_Avatar(int val) {
    auto calm = [](eng::Object* marker) {
        if (!marker) return;
        if (auto* pulse = marker->get<eng::PulseTween>()) pulse->kill();
        if (auto* shine = marker->get<eng::ShineEffect>()) shine->set_enabled(false);
        marker->set_active(false);
        if (eng::Object* parent = marker->parent()) parent->set_local_scale({1, 1, 1});
    };
    auto light = [](eng::Object* marker) {
        if (!marker) return;
        marker->set_active(true);
        if (eng::Object* parent = marker->parent()) parent->set_local_scale({1.2f, 1.2f, 1.2f});
        if (auto* pulse = marker->get<eng::PulseTween>()) pulse->play();
        if (auto* shine = marker->get<eng::ShineEffect>()) shine->set_enabled(true);
    };
    for (eng::Object* m : Selected_PlyerGlow) calm(m);
    for (eng::Object* m : Selected_PlyerGlow_SettingDialog) calm(m);
    // Avatars count from 1, so avatar 3 lights index 2. A val of 0 would wrap to a huge index,
    // hence the val >= 1 tests. Each set is checked against its own size, as one may hold fewer
    // markers.
    const size_t i = static_cast<size_t>(val - 1);
    if (val >= 1 && i < Selected_PlyerGlow.size()) light(Selected_PlyerGlow[i]);
    if (val >= 1 && i < Selected_PlyerGlow_SettingDialog.size())
        light(Selected_PlyerGlow_SettingDialog[i]);
}

// ---- the message dialog ----

void LobbyManager::Show_Valid_Info(const std::string& text) {
    // The text is set before the dialog opens, so the previous message does not show first.
    if (Valid_info_TXT) Valid_info_TXT->set_text(text);
    show(Valid_Info_Dialog, true);
}

void LobbyManager::BT_Valid_Info_OK() {
    show(Valid_Info_Dialog, false);
}
