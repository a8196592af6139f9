// Friends and challenges in the home scene: which private messages open the invitation
// dialog, what accepting and declining do, the friends panel's rows as statuses arrive,
// and the texts a challenge and a shared code carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/ChatInviteListener.h"
#include "online/Chat_Status_Manager.h"
#include "online/Facebook_Friend_List.h"
#include "online/FriendEntryScript.h"
#include "online/LobbyManager.h"
#include "online/Share_Room_Code.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/services.h"
#include "platform/net/offline_client.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/lobby_entries.h"
#include "state/PrefKeys.h"

namespace {

// Records the rooms joined; "in a room" when told so.
class JoinClient : public eng::OfflineClient {
  public:
    std::vector<std::string> joined;
    bool inside = false;
    bool connected() const override { return true; }
    bool join_room(const std::string& name) override {
        // The request is recorded and reported as accepted, but it does not put the client in a
        // room. Only the inside flag does that, so a test decides separately which state the code
        // sees.
        joined.push_back(name);
        return true;
    }
    bool in_room() const override { return inside; }
};

// The home scene's friend objects, made and wired by hand around a recording client. The player's
// own id is "1"; the tests use "2" and "3" for friends.
struct FriendChallenge : testing::Test {
    eng::MemoryPrefStore store;
    JoinClient client;
    eng::ServicesScope services{{.prefs = &store, .multiplayer = &client}};
    eng::Engine engine;
    LobbyManager* lobby = nullptr;
    Chat_Status_Manager* chat = nullptr;
    Facebook_Friend_List* friends = nullptr;
    ChatInviteListener* invite = nullptr;
    eng::Object* dialog = nullptr;
    eng::Object* message_dialog = nullptr;

    void SetUp() override {
        register_lobby_templates(engine);
        engine.register_scene("Home", [](eng::Scene&) {});
        engine.load_scene_now("Home");
        eng::Object& lo = engine.create("LobbyManager");
        // The lobby is added to an inactive object so that its start-up code does not run on a
        // half-filled scene. Its static instance is therefore set by hand further down.
        lo.set_active(false);
        lobby = &lo.add<LobbyManager>();
        message_dialog = &engine.create("Valid_Info_Dialog");
        message_dialog->set_active(false);
        lobby->Valid_Info_Dialog = message_dialog;
        lobby->Valid_info_TXT = &engine.create("Valid_info_TXT").add<eng::Text>();
        LobbyManager::Instance = lobby;

        chat = &engine.create("Chat_Status_Manager").add<Chat_Status_Manager>();
        chat->USER_NAME = "1";
        friends = &engine.create("Facebook_Friend_List").add<Facebook_Friend_List>();
        friends->friendsMenu = &engine.create("friendsMenu");
        friends->friendsMenu->set_active(false);
        friends->list = &engine.create("FriendListContent", friends->friendsMenu);
        friends->friendPrefab = kFriendEntryTemplate;
        friends->No_Friend_Msg_Obj = &engine.create("No_Friend_Msg_Obj");

        invite = &engine.create("ChatInviteListener").add<ChatInviteListener>();
        dialog = &engine.create("InvitationDialog");
        dialog->set_active(false);
        invite->dialog = dialog;
        invite->text = &engine.create("Invitation_TXT", dialog).add<eng::Text>();
        invite->acceptButton = &engine.create("BT_Invite_Accept", dialog);
        invite->rejectButton = &engine.create("BT_Invite_Reject", dialog);
        invite->okButton = &engine.create("BT_Invite_OK", dialog);
        engine.frames(1);
    }

    void TearDown() override {
        // The static pointer would outlive the engine that owns the lobby and leave the next test
        // with a dangling one. It is cleared only if it still names this lobby.
        if (LobbyManager::Instance == lobby) LobbyManager::Instance = nullptr;
    }

    // Gives null when the friend has no row, so tests assert on the result before they read the
    // row's parts.
    FriendEntryScript* row(const std::string& id) {
        eng::Object* o = friends->Row_Of(id);
        return o ? o->get<FriendEntryScript>() : nullptr;
    }
};

}  // namespace

TEST_F(FriendChallenge, OnlyAFriendsWellFormedChallengeOpensTheInvitation) {
    struct Case {
        const char* sender;
        const char* text;
    };
    const Case ignored[] = {
        {"1", "INVITE_TO_PLAY_PRIVATE;Me;1234"},     // from oneself
        {"", "INVITE_TO_PLAY_PRIVATE;Nobody;1234"},  // no proved sender
        {"2", "hello there"},                        // not a challenge
        {"2", "INVITE_TO_PLAY_PRIVATE;Asha"},        // no code
    };
    // The dialog is never closed between cases: it starts hidden, and none of these messages may
    // open it.
    for (const Case& c : ignored) {
        SCOPED_TRACE(c.text);
        chat->On_Private_Message(c.sender, c.text);
        EXPECT_FALSE(dialog->active_self());
    }
    chat->On_Private_Message("2", "INVITE_TO_PLAY_PRIVATE;Asha;4821");
    EXPECT_TRUE(dialog->active_self());
    // The message is split at the semicolons into tag, name and code. Here the name Asha goes into
    // the text, 4821 becomes the room to join, and the sender's id is kept apart as the
    // invitation's origin.
    EXPECT_EQ(invite->text->text(), "Asha Invite you to private room.");
    EXPECT_EQ(invite->roomName, "4821");
    EXPECT_EQ(invite->type, "invited");
    EXPECT_EQ(friends->invitationID, "2");
    EXPECT_TRUE(invite->acceptButton->active_self());
    EXPECT_TRUE(invite->rejectButton->active_self());
    // An invitation offers accept and reject, so the plain OK button has to be hidden.
    EXPECT_FALSE(invite->okButton->active_self());
}

TEST_F(FriendChallenge, TheChallengeKeepsItsCodeInTheThirdFieldWhateverTheName) {
    for (const char* name : {"Asha", "A;B;C", "'; DROP TABLE friends; --", ""}) {
        SCOPED_TRACE(name);
        const std::string message = Chat_Status_Manager::Invite_Message(name, "0042");
        EXPECT_EQ(message.rfind("INVITE_TO_PLAY_PRIVATE;", 0), 0u);
        // Exactly two separators, whatever was typed as a name. Left as it is, "A;B;C" would push
        // the code out of the third field and B would be read as the room. An empty name still
        // keeps its empty field.
        EXPECT_EQ(std::count(message.begin(), message.end(), ';'), 2);
        EXPECT_EQ(message.substr(message.rfind(';') + 1), "0042");
        dialog->set_active(false);
        chat->On_Private_Message("2", message);
        // The code travels as text, so the leading zeros of 0042 survive; as a number it would
        // name another room.
        EXPECT_EQ(invite->roomName, "0042");
    }
}

TEST_F(FriendChallenge, AcceptingJoinsTheFriendsRoomAndDecliningJoinsNothing) {
    chat->On_Private_Message("2", "INVITE_TO_PLAY_PRIVATE;Asha;4821");
    // Declining comes first because the client's record is never cleared: an empty list at this
    // point proves that only the later acceptance joined.
    invite->hideDialog("rejected");
    EXPECT_FALSE(dialog->active_self());
    EXPECT_TRUE(client.joined.empty());
    EXPECT_FALSE(lobby->FB_Request_Accept_Join);

    chat->On_Private_Message("2", "INVITE_TO_PLAY_PRIVATE;Asha;4821");
    invite->hideDialog("accepted");
    EXPECT_FALSE(dialog->active_self());
    EXPECT_EQ(client.joined, std::vector<std::string>{"4821"});
    EXPECT_TRUE(lobby->FB_Request_Accept_Join);
    EXPECT_FALSE(message_dialog->active_self());
}

TEST_F(FriendChallenge, AnAcceptanceFromInsideARoomIsToldTheChallengeExpired) {
    // Set before the challenge arrives, so the acceptance finds the player already in a room. It
    // must then make no join request and leave the accept flag unset.
    client.inside = true;
    chat->On_Private_Message("2", "INVITE_TO_PLAY_PRIVATE;Asha;4821");
    invite->hideDialog("accepted");
    EXPECT_TRUE(client.joined.empty());
    EXPECT_FALSE(lobby->FB_Request_Accept_Join);
    EXPECT_TRUE(message_dialog->active_self());
    EXPECT_EQ(lobby->Valid_info_TXT->text(), "Your Friend's challenge has expired!");
}

TEST_F(FriendChallenge, RowsFollowTheStatusesHeardBeforeAndAfterTheyAreMade) {
    // Bilal was heard online before the panel was shown; Chand never.
    friends->On_Status("2", Chat_Status_Manager::Status_Online);
    // Names and ids run in parallel, so Bilal is 2 and Chand is 3. Each new row looks up the
    // status already recorded for its id; an id without a record counts as offline and cannot be
    // invited.
    friends->showFriends({"Bilal", "Chand"}, {"2", "3"}, {});
    EXPECT_TRUE(friends->friendsMenu->active_self());
    EXPECT_FALSE(friends->No_Friend_Msg_Obj->active_self());
    ASSERT_NE(row("2"), nullptr);
    ASSERT_NE(row("3"), nullptr);
    EXPECT_EQ(row("2")->statusIndicatorText->text(), "ONLINE");
    EXPECT_TRUE(row("2")->inviteButton->interactable());
    EXPECT_EQ(row("3")->statusIndicatorText->text(), "OFFLINE");
    EXPECT_FALSE(row("3")->inviteButton->interactable());
    EXPECT_EQ(friends->Row_Of("2")->find_child("FriendName")->get<eng::Text>()->text(), "Bilal");

    // The row exists by now, so the status has to change it in place and not only be recorded for
    // later.
    friends->On_Status("3", Chat_Status_Manager::Status_Online);
    EXPECT_EQ(row("3")->statusIndicatorText->text(), "ONLINE");
    // Bilal leaves: offline, greyed, and last in the list.
    friends->On_Status("2", Chat_Status_Manager::Status_Offline);
    EXPECT_EQ(row("2")->statusIndicatorText->text(), "OFFLINE");
    EXPECT_FALSE(row("2")->inviteButton->interactable());
    // Bilal's row was made first, so finding it last shows that going offline moved it behind
    // Chand's.
    EXPECT_EQ(friends->list->children().back().get(), friends->Row_Of("2"));
    // One record per friend, the latest status.
    ASSERT_EQ(friends->friendsStatuses.size(), 2u);
    // Three statuses were heard but two records remain, since a later one replaces the earlier for
    // the same friend. They are kept as text: "0" for offline and "2" for online.
    EXPECT_EQ(friends->Status_Of("2"), "0");
    EXPECT_EQ(friends->Status_Of("3"), "2");
}

TEST_F(FriendChallenge, AChallengeGreysItsRowClosesThePanelAndRemembersTheFriend) {
    friends->showFriends({"Bilal"}, {"2"}, {});
    // The row starts out offline with its button greyed. This status is what makes the button
    // usable, which the click below needs.
    friends->On_Status("2", Chat_Status_Manager::Status_Online);
    ASSERT_TRUE(row("2")->inviteButton->interactable());
    row("2")->inviteButton->click();
    EXPECT_FALSE(row("2")->inviteButton->interactable());
    EXPECT_FALSE(friends->friendsMenu->active_self());
    // The same field receives the sender's id when a challenge comes in, so it names the other
    // player whichever way the challenge went.
    EXPECT_EQ(friends->invitationID, "2");
}

TEST_F(FriendChallenge, NoFriendsSaysSoAndALogoutEmptiesThePanel) {
    friends->showFriends({}, {}, {});
    EXPECT_TRUE(friends->No_Friend_Msg_Obj->active_self());
    friends->showFriends({"Bilal"}, {"2"}, {});
    friends->alreadyGotFriends = true;
    ASSERT_EQ(friends->friendsObjects.size(), 1u);
    friends->Logout_To_All_Friend_Empty();
    EXPECT_TRUE(friends->friendsObjects.empty());
    EXPECT_FALSE(friends->alreadyGotFriends);
    // The bookkeeping list is emptied at once, but the row objects leave their parent only once a
    // frame has run.
    engine.frames(1);
    EXPECT_TRUE(friends->list->children().empty());
    // Without a login nothing is asked for and the panel stays shut.
    friends->friendsMenu->set_active(false);
    // The panel was hidden by hand just before, since showFriends had opened it. If it is still
    // hidden after this call, the call without a login did not open it.
    friends->getFriends_PlayingThisGame();
    EXPECT_FALSE(friends->friendsMenu->active_self());
}

TEST(ShareRoomCode, TheSharedTextNamesTheGameTheCodeAndWhereToGetIt) {
    eng::Engine engine;
    engine.register_scene("Home", [](eng::Scene&) {});
    engine.load_scene_now("Home");
    engine.create("Share_Room_Code").add<Share_Room_Code>();
    engine.frames(1);
    // The two spaces before the code, the blank line and the trailing space are part of the
    // expected text, and the comparison is exact.
    EXPECT_EQ(Share_Room_Code::Share_Text("4821"),
              "Join me in Kite Fight. My PRIVATE ROOM CODE is :  4821\n\nDownload Kite Fight "
              "from: https://play.google.com/store/apps/details?id=com.kitefight.rooftop ");
}
