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

    // Seconds between two connection checks (the first after as long).
    static constexpr double Connection_Check_Period = 1.0;
    // Shown instead of a room: the home screen's room buttons open none.
    static constexpr const char* Rooms_Not_Open = "ONLINE ROOMS ARE NOT OPEN IN THIS VERSION";
    // Shown for an empty or too short entry.
    static constexpr const char* Invalid_Detail = "PLEASE ENTER VALID DETAIL.";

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

  private:
    // Connects when the client is not connected.
    void Check_Connection();
    // The avatar and country (and the social id) as the local player's properties.
    void Publish_Avatar_Country();
    // Hides every avatar marker, then shows marker `val` - 1 of both sets.
    void Highlight_Avatar(int val);
    // Whether a name is stored and the client is connected.
    bool Name_Stored_And_Connected() const;

    bool first_enable_done_ = false;
    bool listening_ = false;
    eng::TimerId connection_timer_ = 0;
};
