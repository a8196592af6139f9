// The lobby of the menu scene: the multiplayer connection, the player's name and
// avatar, the general message dialog other menu code uses, and the bookkeeping of
// matchmaking, named, private and friend rooms (room list, player cards, the ready
// handshake, the start countdown). One per "HomeScreen" scene, reached through
// Instance; it hears the multiplayer client's callbacks as a listener.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scheduler.h"
#include "platform/core/sequence.h"
#include "platform/net/multiplayer_listener.h"
#include "platform/net/net_types.h"

namespace eng {
class Button;
class Dropdown;
class InputField;
class Object;
class Text;
}  // namespace eng

class LobbyManager : public eng::Behaviour, public eng::MultiplayerListener {
  public:
    // The live lobby controller, or nullptr.
    static LobbyManager* Instance;

    // --- room bookkeeping ---
    // Every open, visible room of the lobby, by name.
    std::map<std::string, eng::RoomInfo> cachedRoomList;
    // The rooms of the latest room-list update (the duplicate-name check of named rooms).
    std::vector<eng::RoomInfo> roonInfo;
    // The room list entries shown under RoomListContent, by room name.
    std::map<std::string, eng::Object*> roomListEntries;
    // The player cards shown under InsideRoomPanel, by actor number; none after leaving a room.
    std::optional<std::map<int, eng::Object*>> playerListEntries;
    // The 25 sample room names.
    std::vector<std::string> roomNameRandomList;
    // The names picked for the offline room entries (at most 5, distinct).
    std::vector<std::string> randomFiveRooms;
    // First names the computer opponent takes when the player is of country 2.
    std::vector<std::string> playerNameRandomListIndia;
    // First names the computer opponent takes when the player is of country 1.
    std::vector<std::string> playerNameRandomListPakistan;

    // --- selections (one value per dropdown option) ---
    // Maximum players of a named room.
    std::vector<int> selectPlayerList;
    // Match length in minutes.
    std::vector<int> selectTimeList;
    // Ping shown for a room, milliseconds.
    std::vector<int> selectPingList;
    // Values chosen now in playerSelect, TimeDrop and pingDrop.
    int selectMaxPlayer = 0;
    int selectedTime = 0;
    int selectedPing = 0;
    // Maximum players, minutes and ping shown on every offline room entry.
    int totalPlayer = 0;
    int serverTime = 0;
    int serverPing = 0;

    // --- flags and counters ---
    // The current or next room is private (code or friend room): no join wait.
    bool private_Room = false;
    // A join by room code is under way.
    bool Join_Private = false;
    // A join that accepts a friend's challenge is under way.
    bool FB_Request_Accept_Join = false;
    // The master's start countdown runs for the current ready state.
    bool checkbothReady = false;
    // The join wait is running.
    bool joinTimerStart = false;
    // Seconds left of the join wait.
    float joinTimeValue = 20;
    // Value the start countdown shows.
    int startWait_Time = 3;
    // This device's scenery (0..2), published for every player it lists.
    int Envi_Random_Val = 0;
    // The chosen avatar, 1-based.
    int Avtar_ID = 1;
    // A room was joined since the last join by code began.
    bool Is_Room_Found = false;
    // World position of the master client's card.
    float right_x = 0, right_y = 0, right_z = 0;
    // World position of the other player's card.
    float left_x = 0, left_y = 0, left_z = 0;

    // --- scene objects ---
    // Name of the template of a room list entry.
    std::string RoomListEntryPrefab;
    // Container of the room list entries.
    eng::Object* RoomListContent = nullptr;
    // Name of the template of a player card.
    std::string PlayerListEntryPrefab;
    // Container of the player cards.
    eng::Object* InsideRoomPanel = nullptr;
    // The two name-entry panels.
    eng::Object* loadingEnterName = nullptr;
    eng::Object* EnterNameObj = nullptr;
    // The room browser.
    eng::Object* createJoin = nullptr;
    // The inside-room (player search) panel.
    eng::Object* playerList = nullptr;
    eng::Button* StartGameButton = nullptr;
    eng::Button* RoomCreateButton = nullptr;
    eng::Button* Button_JoinRoom_Obj = nullptr;
    // Name of a named public room.
    eng::InputField* RoomNameInputField = nullptr;
    // Code of a private room to join.
    eng::InputField* RoomCode_NameInput = nullptr;
    // The first-run name entry.
    eng::InputField* PlayerNameInput = nullptr;
    // The name entry of the settings dialog.
    eng::InputField* PlayerNameInput_SettingDialog = nullptr;
    // The three dropdowns: maximum players, minutes, ping.
    eng::Dropdown* playerSelect = nullptr;
    eng::Dropdown* TimeDrop = nullptr;
    eng::Dropdown* pingDrop = nullptr;
    // The private-room panel.
    eng::Object* Create_Join_WithCode_Can = nullptr;
    // The two tabs of the room browser.
    eng::Object* Create_Room_Can = nullptr;
    eng::Object* Join_Room_Can = nullptr;
    // The two tab highlight markers of the room browser.
    std::vector<eng::Object*> Create_Join_selected;
    // The searching-for-an-opponent figure.
    eng::Object* Wait_Join_Demo_Player = nullptr;
    // The general message dialog and its text.
    eng::Object* Valid_Info_Dialog = nullptr;
    eng::Text* Valid_info_TXT = nullptr;
    // Avatar highlight markers, one per avatar: of the lobby's choice and of the settings dialog.
    std::vector<eng::Object*> Selected_PlyerGlow;
    std::vector<eng::Object*> Selected_PlyerGlow_SettingDialog;
    // Back button of the inside-room panel.
    eng::Button* backBtStart = nullptr;
    // The start countdown and its text.
    eng::Object* Gamestart_TXT_Obj = nullptr;
    eng::Text* gameStartTxt = nullptr;
    // Private room background and its code display.
    eng::Object* Private_Room_BG = nullptr;
    eng::Object* RoomCode_Obj = nullptr;
    eng::Text* RoomCode_TXT = nullptr;
    // The friend-list button.
    eng::Object* FB_Friend_BT_Obj = nullptr;
    // The join wait's text.
    eng::Text* joinTimeShow = nullptr;
    // The current room's name over the cards (a private room's is its code, shown apart).
    eng::Text* Room_Name_TXT = nullptr;

    // Seconds between two connection checks (the first after as long).
    static constexpr double Connection_Check_Period = 1.0;
    // Shown for an empty or too short entry, and for a code that opens no room.
    static constexpr const char* Invalid_Detail = "PLEASE ENTER VALID DETAIL.";
    // Shown when a named room of that name is listed already.
    static constexpr const char* Duplicate_Room_Name = "ENTERED ROOM NAME IS ALREADY EXITS";
    // Shown when a room could not be made.
    static constexpr const char* Create_Failed = "THE ROOM COULD NOT BE MADE. PLEASE TRY AGAIN.";
    // Shown when the friend's challenge room is gone.
    static constexpr const char* Challenge_Expired = "Your Friend's challenge has expired!";
    // Anchored x of the two cards of the AI room preview (the player left, the opponent right).
    static constexpr float Card_X = 450, Card_Y = 45.4f;
    // Seconds the join-by-code button stays locked after a tap, and the create button after a
    // leave.
    static constexpr double Join_Code_Lock = 3.0, Create_Lock_After_Leave = 2.2;

    // Fills the sample room names and the opponent name lists.
    LobbyManager();

    // --- operations ---
    // Public matchmaking from the home screen's online button (needs a stored name and a
    // connection).
    void SkipUserName();
    // Opens the private-room panel (needs a stored name and a connection).
    void Create_Or_Join_PrivateRoom();
    // A room for the player's social-network friends (needs a social login).
    void Room_Create_Code_FB_Login();
    // The first name entry's button: validates and stores the typed name, connects.
    void OnLoginButtonClicked();
    // The settings dialog's save button: stores a changed name of 3 characters or more.
    void BT_Setting_Back_OnSavePlayerName();
    // Sets the nickname, connects and publishes avatar, country and social id.
    void FB_Login_Network(const std::string& name);
    // Chooses avatar `val` (1-based) and moves both highlight sets to it.
    void BT_Avtar_Index_SET(int val);
    // Opens the room browser (its create tab) and joins the lobby, whose room list fills it.
    void Open_Room_Browser();
    // Closes the room browser and leaves the lobby.
    void Close_Room_Browser();
    // The private-room panel's buttons.
    void Room_Create_Code_2();
    // Opens a private two-player room with a new code (the code shown, or for a friend room
    // hidden with the friends button shown); the code, or "" when no room is on its way.
    std::string Create_Code_Room(bool for_friends);
    void BT_JoinRoom_WithCode();
    // Closes the private-room panel.
    void Close_PrivateRoom_Panel();
    // The room browser: a named public room, a random room, its two tabs.
    void OnCreateRoomButtonClicked();
    void OnJoinRandomRoomButtonClicked();
    void BT_Create_Room();
    void BT_Join_Room();
    // The inside-room panel's back button.
    void OnLeaveGameButtonClicked();
    // Starts the online room: the master loads "Loading" for the room and closes it.
    void OnStartGameButtonClicked();
    // The three dropdowns' listeners: take the list value at the dropdown's index.
    void playerSelectDropDownValue(eng::Dropdown& dropdown);
    void TimeSelectDropDownValue(eng::Dropdown& dropdown);
    void PingDropDownValue(eng::Dropdown& dropdown);
    // The AI room preview: the player's card, a made-up opponent's card, the countdown.
    void customRooms(const std::string& nickName, int avtar, int country);
    // Shows StartGameButton exactly when CheckPlayersReady() holds.
    void LocalPlayerPropertiesUpdated();
    // On the master client only: every player of the room has said "IsPlayerReady".
    bool CheckPlayersReady() const;
    // The start countdown (3, 2, 1), run by both clients of a room.
    void Start_Countdown();
    // Starts the join wait again (the other player left while both were in the lobby).
    void Restart_Join_Wait();
    // Joins a listed room, leaving the current one first.
    void Join_Listed_Room(const std::string& name);
    // The card of a room member, or nullptr.
    eng::Object* Player_Card(int actor) const;

    // Shows `text` in the general message dialog.
    void Show_Valid_Info(const std::string& text);
    // The message dialog's OK button: closes it.
    void BT_Valid_Info_OK();

    // Sets Instance when none is live, turns on room-wide scene loading, picks the offline room
    // names.
    void on_created() override;
    // First enable: the stored name into both inputs and the connection, the default avatar, the
    // check.
    void on_enabled() override;
    // Stops hearing the client and stops being Instance.
    void on_destroyed() override;
    // The join wait's count and its end.
    void on_frame() override;

    // --- the multiplayer client's callbacks ---
    void on_room_list_update(const std::vector<eng::RoomInfo>& rooms) override;
    void on_left_lobby() override;
    void on_joined_room() override;
    void on_create_room_failed(int code, const std::string& message) override;
    void on_join_room_failed(int code, const std::string& message) override;
    void on_join_random_failed(int code, const std::string& message) override;
    void on_left_room() override;
    void on_player_entered(const eng::NetPlayer& player) override;
    void on_player_left(const eng::NetPlayer& player) override;
    void on_master_client_switched(const eng::NetPlayer& new_master) override;
    void on_player_properties_update(const eng::NetPlayer& player,
                                     const eng::NetProperties& changed) override;

    // The avatar and country (and the social id) as the local player's properties.
    void Publish_Avatar_Country();

  private:
    // Connects when the client is not connected.
    void Check_Connection();
    // Hides every avatar marker, then shows marker `val` - 1 of both sets.
    void Highlight_Avatar(int val);
    // Whether a name is stored and the client is connected.
    bool Name_Stored_And_Connected() const;

    // Public matchmaking after the tap: into the lobby, then a random room.
    eng::Task Server_Wait();
    // One step of the start countdown, then the next (or the start).
    eng::Task Countdown_Step();
    // The AI room preview's countdown, ending in "Loading".
    eng::Task Offline_Countdown();
    // The lobby's room list entries: every cached room, then the offline ones.
    void Rebuild_Room_List();
    void Add_Offline_Entries();
    void Clear_Room_List();
    // A player card under InsideRoomPanel for a member, placed as master or mirrored.
    eng::Object* Add_Player_Card(const eng::NetPlayer& player);
    void Place_Card(eng::Object& card, const eng::NetPlayer& player);
    // Every card goes (the local player is out of the room).
    void Clear_Player_Cards();
    // Creates a room of `name` with the lobby's options and opens the inside-room panel.
    void Create_Room(const std::string& name, int max_players, bool visible, int minutes, int ping);
    // The common end of every room creation and join: the inside-room panel shown.
    void Show_Inside_Room();
    // Puts tab 0 (create) or 1 (join) of the room browser in front.
    void Show_Tab(size_t tab);
    // Locks a button for `seconds` of scaled time.
    void Lock_Button(eng::Button* button, double seconds);

    // A listed room to join once the current one is left.
    std::string pending_join_;
    // The two cards of the AI room preview.
    std::vector<eng::Object*> offline_cards_;
    eng::SequenceId countdown_seq_ = 0;
    eng::SequenceId offline_countdown_seq_ = 0;
    eng::SequenceId server_wait_seq_ = 0;
    eng::TimerId lobby_check_timer_ = 0;
    bool first_enable_done_ = false;
    bool listening_ = false;
    eng::TimerId connection_timer_ = 0;
};
