/*
 * Sits between the social link's presence and the home scene. Connecting queues the start of
 * presence on the link's worker; the frame update then drains the events, passing status changes
 * to the friends panel and challenges to the invitation dialog. Invite_Message builds the text
 * that On_Private_Message splits again, so the two must agree on the tag, the separator and the
 * order of fields.
 */
#include "online/Chat_Status_Manager.h"

#include <iostream>

#include "online/ChatInviteListener.h"
#include "online/Facebook_Friend_List.h"
#include "social/social_link.h"

Chat_Status_Manager* Chat_Status_Manager::Instance = nullptr;

namespace {

// Empty fields are kept: "a;;b" gives "a", "" and "b". A text without the separator comes back as
// a single part, so the result has at least one entry.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        parts.push_back(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

void Chat_Status_Manager::on_created() {
    if (!Instance) Instance = this;
}

// The name "A;B" with code "123" gives "INVITE_TO_PLAY_PRIVATE;A B;123"; left alone, the receiver
// would read "B" as the code.
std::string Chat_Status_Manager::Invite_Message(const std::string& name, const std::string& code) {
    std::string safe = name;
    for (char& c : safe)
        if (c == ';') c = ' ';
    return std::string(Invite_Tag) + ";" + safe + ";" + code;
}

void Chat_Status_Manager::Connect(const std::string& UserName) {
    SocialLink* link = social_link();
    if (!link || UserName.empty()) return;
    USER_NAME = UserName;
    // Records that a start was queued, not that the service has answered.
    connected_ = true;
    // Started and stopped on the link's worker, one after the other: a logout's stop and
    // the next login's start never cross.
    link->call(
        [link](eng::SocialClient&) {
            link->presence().start(Status_Online);
            eng::SocialResult done;
            done.status = 200;
            return done;
        },
        nullptr);
}

void Chat_Status_Manager::Disconnect() {
    SocialLink* link = social_link();
    // A second call queues nothing, so a logout followed by on_destroyed stops presence once.
    if (!link || !connected_) return;
    connected_ = false;
    link->call(
        [link](eng::SocialClient&) {
            // Tested when the job runs, not when it is queued, as the state can change in between.
            if (link->presence().running()) link->presence().stop();
            eng::SocialResult done;
            done.status = 200;
            return done;
        },
        nullptr);
}

void Chat_Status_Manager::Add_Friend_As_Chat(const std::vector<std::string>& friendsIDs) {
    SocialLink* link = social_link();
    if (!link || friendsIDs.empty()) return;
    FriendsList.insert(FriendsList.end(), friendsIDs.begin(), friendsIDs.end());
    link->presence().subscribe(friendsIDs);
}

void Chat_Status_Manager::challengeFriend_Invite(const std::string& id,
                                                 const std::string& message) {
    SocialLink* link = social_link();
    if (!link || id.empty()) return;
    link->presence().send_message(id, message);
}

void Chat_Status_Manager::On_Private_Message(const std::string& sender, const std::string& text) {
    if (sender.empty() || sender == USER_NAME) return;
    if (text.find(Invite_Tag) == std::string::npos) return;
    if (Facebook_Friend_List::Instance) Facebook_Friend_List::Instance->invitationID = sender;
    const std::vector<std::string> fields = split(text, ';');
    // The tag, name and code must be there before fields 1 and 2 are read; further fields are
    // ignored.
    if (fields.size() < 3) return;
    if (ChatInviteListener::Instance)
        ChatInviteListener::Instance->showInvitationDialog("invited", fields[1], fields[2], "");
}

void Chat_Status_Manager::on_frame() {
    SocialLink* link = social_link();
    if (!link || !connected_) return;
    for (const eng::PresenceEvent& e : link->presence().take_events()) {
        switch (e.kind) {
            case eng::PresenceEvent::Kind::Status:
                if (Facebook_Friend_List::Instance)
                    Facebook_Friend_List::Instance->On_Status(e.user, e.status);
                break;
            case eng::PresenceEvent::Kind::Message:
                On_Private_Message(e.user, e.text);
                break;
            case eng::PresenceEvent::Kind::Lost:
                std::clog << "presence: the service does not answer (" << e.text << ")\n";
                break;
        }
    }
}

void Chat_Status_Manager::on_destroyed() {
    Disconnect();
    if (Instance == this) Instance = nullptr;
}
