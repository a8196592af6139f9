// The friends' presence for this player: connects to the account service's presence with
// the login, says "online", watches the friends the friends panel lists, carries the
// challenge to a friend and hears the friends' challenges. Lives with the home scene,
// reached through Instance; the service's traffic is taken once a frame.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

class Chat_Status_Manager : public eng::Behaviour {
  public:
    static Chat_Status_Manager* Instance;

    // The game's version, from the scene.
    std::string GameVersionCode;
    // The id this player connected with ("" before Connect).
    std::string USER_NAME;
    // The friends watched.
    std::vector<std::string> FriendsList;

    // Presence status values: online, and gone.
    static constexpr int Status_Online = 2;
    static constexpr int Status_Offline = 0;
    // The first field of a challenge message.
    static constexpr const char* Invite_Tag = "INVITE_TO_PLAY_PRIVATE";

    // Connects as `UserName` (the logged-in player's id) and says "online".
    void Connect(const std::string& UserName);
    // Leaves presence: the friends see this player offline at once.
    void Disconnect();
    bool connected() const { return connected_; }
    // Watches these friends' status.
    void Add_Friend_As_Chat(const std::vector<std::string>& friendsIDs);
    // Sends `message` to friend `id` privately.
    void challengeFriend_Invite(const std::string& id, const std::string& message);

    // A private message arrived from `sender` (proved by the service): a friend's
    // challenge opens the invitation dialog; anything else, or one's own, is ignored.
    void On_Private_Message(const std::string& sender, const std::string& text);
    // The challenge a player sends: "INVITE_TO_PLAY_PRIVATE;NAME;CODE". A ";" in the name
    // would move the code, so it becomes a space.
    static std::string Invite_Message(const std::string& name, const std::string& code);

    void on_created() override;
    // The presence events that arrived, delivered in order.
    void on_frame() override;
    // Leaves presence (a quitting game's link leaves it too, as it closes).
    void on_destroyed() override;

  private:
    bool connected_ = false;
};
