/*
 * Carries one invitation from its arrival to the room. Showing the dialog stores the room code,
 * the button's answer comes back through hideDialog, and JoinRoom hands the stored code to the
 * multiplayer client. A newer invitation replaces the stored room, so an answer applies to the
 * latest one.
 */
#include "online/ChatInviteListener.h"

#include "online/LobbyManager.h"
#include "platform/core/object.h"
#include "platform/net/multiplayer_client.h"
#include "platform/ui/text.h"
#include "state/sound_cues.h"

ChatInviteListener* ChatInviteListener::Instance = nullptr;

namespace {

void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

}  // namespace

void ChatInviteListener::on_created() {
    if (!Instance) Instance = this;
}

// Only the registered listener clears the pointer, so destroying a spare one leaves Instance as it
// was.
void ChatInviteListener::on_destroyed() {
    if (Instance == this) Instance = nullptr;
}

void ChatInviteListener::showInvitationDialog(const std::string& /*kind*/, const std::string& name,
                                              const std::string& room,
                                              const std::string& /*tableNumber*/) {
    leftRoom = Joined = false;
    show(rejectButton, true);
    show(acceptButton, true);
    show(okButton, false);
    roomName = room;
    type = "invited";
    if (text) text->set_text(name + Invite_Text);
    show(dialog, true);
    SoundCues::play_click();
}

void ChatInviteListener::hideDialog(const std::string& a) {
    SoundCues::play_click();
    if (eng::multiplayer().in_room()) {
        // A player in a room already cannot take the challenge.
        if (LobbyManager::Instance)
            LobbyManager::Instance->Show_Valid_Info(LobbyManager::Challenge_Expired);
    } else {
        JoinRoom(a);
    }
    show(dialog, false);
}

void ChatInviteListener::JoinRoom(const std::string& a) {
    if (a != "accepted") return;
    LobbyManager* lobby = LobbyManager::Instance;
    if (lobby) {
        // The lobby is prepared before join_room is called, so these values are in place however
        // soon the join completes.
        lobby->FB_Request_Accept_Join = true;
        lobby->private_Room = true;
        lobby->Publish_Avatar_Country();
    }
    Joined = true;
    eng::multiplayer().join_room(roomName);
}
