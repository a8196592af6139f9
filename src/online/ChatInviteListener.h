// The invitation dialog: a friend's challenge ("NAME Invite you to private room.") with
// accept and decline; accepting joins the friend's private room by its code. One per home
// scene, reached through Instance.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

class ChatInviteListener : public eng::Behaviour {
  public:
    static ChatInviteListener* Instance;

    // The dialog (shown and hidden), its text and buttons.
    eng::Object* dialog = nullptr;
    eng::Text* text = nullptr;
    eng::Object* okButton = nullptr;
    eng::Object* rejectButton = nullptr;
    eng::Object* acceptButton = nullptr;
    // The challenge shown: the room's code and the kind of message.
    std::string roomName;
    std::string type;
    std::string senderID;
    bool leftRoom = false;
    bool Joined = false;

    static constexpr const char* Invite_Text = " Invite you to private room.";

    // Shows a challenge from `name` to room `room`.
    void showInvitationDialog(const std::string& type, const std::string& name,
                              const std::string& room, const std::string& tableNumber);
    // The dialog's buttons: "accepted" joins, anything else declines.
    void hideDialog(const std::string& a);
    // Joins the challenge's room when `a` is "accepted".
    void JoinRoom(const std::string& a);

    void on_created() override;
    void on_destroyed() override;
};
