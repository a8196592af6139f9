// The friends' part of the home scene: "Chat_Status_Manager" (the friends' presence), the
// friends panel "friendsMenu" with its rows, the invitation dialog of a friend's challenge,
// and the private room's share button. The behaviours sit on objects of their own that
// are always active, so they hear the presence while their panels are closed.
#include <string>

#include "home/HomeScreen.h"
#include "online/ChatInviteListener.h"
#include "online/Chat_Status_Manager.h"
#include "online/Facebook_Friend_List.h"
#include "online/LobbyManager.h"
#include "online/Share_Room_Code.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout.h"
#include "scenes/art/settings_art.h"
#include "scenes/home_build.h"
#include "scenes/lobby_entries.h"
#include "scenes/play_dialogs_ui.h"
#include "social/Facebook_Manager.h"

using namespace dialog_ui;

namespace {

// Joins the friends' behaviours to their dialogs and to the lobby and account managers.
// build_friends_panels creates the four behaviours first, then the two dialog builders fill the
// behaviours' fields and give the buttons handlers that call back into them. Last, it hooks the
// room's buttons and the account callbacks to the same objects. The handlers hold references to
// the behaviours and to HomeScreen, so those must live as long as the buttons do. `b.home` must be
// set before the call, while a null lobby or account only skips its own wiring.
constexpr eng::Vec2 kCentre{0.5f, 0.5f};
// Sizes both the list's rectangle and the layout's visible row count, which have to agree. A
// larger value also needs room in the 860-high window.
constexpr int kVisibleFriends = 5;

void build_friends_menu(HomeBuild& b, Facebook_Friend_List& friends) {
    eng::Scene& s = b.scene;
    HomeScreen& home = *b.home;
    // Order 40 puts the panel over the top bar (10) and the ordinary dialogs (30), but under an
    // invitation (48).
    eng::Object& can = modal(s, "friendsMenu", home_order::kDialogOver, 0.7f);
    friends.friendsMenu = &can;
    eng::Object& body =
        window(s, can, "friendsMenu_Window", "YOUR FRIENDS", kCentre, {0, 0}, {1400, 860}, kGold);
    text(s, body, "friendsMenu_Hint", "CHALLENGE A FRIEND WHO IS ONLINE TO YOUR ROOM", kCentre,
         {0, 300}, {1200, 44}, 30, kLabel);
    eng::Object& list =
        eng::ui::placed(s, body, "FriendListContent", {0.5f, 1}, {0, -190},
                        {kFriendRowWidth, kVisibleFriends * kFriendRowHeight}, {0.5f, 1});
    auto& layout = list.add<eng::VerticalLayout>();
    layout.row_height = kFriendRowHeight;
    layout.spacing = 6;
    layout.visible_rows = kVisibleFriends;
    friends.list = &list;
    // Only the template's name is handed over. No row is made here, so the list stays empty until
    // friends are filled in.
    friends.friendPrefab = kFriendEntryTemplate;
    eng::Text& none =
        text(s, body, "No_Friend_Msg_Obj",
             "NO FRIENDS YET.\nFRIENDS ARE MADE BY ACCOUNT NAME ON THE ACCOUNT SERVICE.", kCentre,
             {0, 0}, {1200, 160}, 36, {1, 1, 1, 0.85f});
    none.wrap = true;
    // Hidden at first, since nothing is known about the player's friends while the scene is being
    // built. The field below lets the list behaviour show it.
    none.object().set_active(false);
    friends.No_Friend_Msg_Obj = &none.object();
    // Closing goes through hideFriends() and not through the canvas directly, so the behaviour
    // that owns the panel takes part in it.
    eng::Image& close =
        icon_button(s, body, "BT_Friends_Close", "BT_Friends_Close_Icon", art::close_icon(), {1, 1},
                    {-20, 20}, 96, kRed, [&home, &friends] {
                        home.BT_ButtonSound();
                        friends.hideFriends();
                    });
    // icon_button returns the icon's image, and the button is that image's parent, hence the step
    // up. Recording the button makes the back key play the sound and run hideFriends() just as a
    // tap does.
    b.back_buttons.push_back({&can, close.object().parent()->get<eng::Button>()});
}

// Every button here ends in invite.hideDialog() with a word for the answer: "accepted", "rejected"
// or "ok". The listener receives these exact words, so changing one here means changing it there
// too.
void build_invitation_dialog(HomeBuild& b, ChatInviteListener& invite) {
    eng::Scene& s = b.scene;
    // 45 + 3 = 48: a challenge covers the first-run panels (45) and the friends panel (40), yet
    // stays under the message dialog (50).
    eng::Object& can = modal(s, "InvitationDialog", home_order::kLogin + 3, 0.7f);
    invite.dialog = &can;
    eng::Object& body = window(s, can, "InvitationDialog_Window", "A CHALLENGE!", kCentre, {0, 0},
                               {1100, 560}, kGold);
    eng::Text& msg =
        text(s, body, "Invitation_TXT", "", kCentre, {0, 50}, {1000, 200}, 48, {1, 1, 1, 1});
    // The name was typed by a player: drawn as written, never read as tags.
    msg.rich_text = false;
    msg.wrap = true;
    invite.text = &msg;
    // The listener keeps the buttons' objects, not the Button components, because what it switches
    // is whether each one is active.
    invite.acceptButton = &button(
                               s, body, "BT_Invite_Accept", "ACCEPT", kCentre, {-230, -170},
                               {400, 116}, kGreen, [&invite] { invite.hideDialog("accepted"); }, 48)
                               .object();
    invite.rejectButton = &button(
                               s, body, "BT_Invite_Reject", "DECLINE", kCentre, {230, -170},
                               {400, 116}, kRed, [&invite] { invite.hideDialog("rejected"); }, 48)
                               .object();
    // OK is centred between the other two and overlaps both: it spans x -200 to 200, while ACCEPT
    // ends at -30 and DECLINE starts at 30. It must therefore never be shown together with them,
    // which is why it starts inactive.
    invite.okButton = &button(
                           s, body, "BT_Invite_OK", "OK", kCentre, {0, -170}, {400, 116}, kOrange,
                           [&invite] { invite.hideDialog("ok"); }, 48)
                           .object();
    invite.okButton->set_active(false);
}

}  // namespace

// Runs after the lobby and account builders, because it reads `b.lobby` and `b.account` at once
// and does not look at them again later.
void build_friends_panels(HomeBuild& b) {
    eng::Scene& s = b.scene;
    Chat_Status_Manager& chat = s.create("Chat_Status_Manager").add<Chat_Status_Manager>();
    Facebook_Friend_List& friends = s.create("Facebook_Friend_List").add<Facebook_Friend_List>();
    ChatInviteListener& invite = s.create("ChatInviteListener").add<ChatInviteListener>();
    Share_Room_Code& share = s.create("Share_Room_Code").add<Share_Room_Code>();
    build_friends_menu(b, friends);
    build_invitation_dialog(b, invite);

    LobbyManager* lobby = b.lobby;
    HomeScreen& home = *b.home;
    if (lobby) {
        // Taken over once, at build time, so the room panels must already have set the lobby's
        // field.
        share.Room_Code_TXT = lobby->RoomCode_TXT;
        if (lobby->RoomCode_Obj)
            button(
                s, *lobby->RoomCode_Obj, "BT_Share_Room_Code", "SHARE", {1, 0.5f}, {-90, 0},
                {150, 80}, kTeal,
                [&home, &share] {
                    home.BT_ButtonSound();
                    share.shareApp_With_RoomCode();
                },
                30);
        // The friend room's "INVITE FRIENDS" opens the friends panel again.
        if (lobby->FB_Friend_BT_Obj)
            if (eng::Object* bt_obj = lobby->FB_Friend_BT_Obj->find_child("FB_Friend_BT"))
                if (auto* bt = bt_obj->get<eng::Button>()) {
                    // Made tappable together with its action, whatever state the room panels left
                    // it in.
                    bt->set_interactable(true);
                    bt->add_on_click([&home, &friends] {
                        home.BT_ButtonSound();
                        friends.getFriends_PlayingThisGame();
                    });
                }
    }
    if (Facebook_Manager* fb = b.account) {
        // Assigned and not added, so a later assignment to this callback would replace the chat
        // connection.
        fb->On_Connect_Chat = [&chat](const std::string& id) { chat.Connect(id); };
        // A logout clears the friends list before the presence disconnects, so no rows of the old
        // account remain for the next one.
        fb->On_Logout = [&chat, &friends] {
            friends.Logout_To_All_Friend_Empty();
            chat.Disconnect();
        };
    }
}
