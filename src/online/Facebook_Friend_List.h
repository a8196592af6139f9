// The friends panel: the player's friends, each on a row with its online status and a
// button that challenges an online friend to the player's private room. Lists the friends
// once per login, keeps every status the presence reports, and empties at logout. One per
// home scene, reached through Instance.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace eng {
class Object;
class Texture;
}  // namespace eng

class Facebook_Friend_List : public eng::Behaviour {
  public:
    static Facebook_Friend_List* Instance;

    // The friends were listed for this login.
    bool alreadyGotFriends = false;
    // The panel, the rows' container, the row template's name, the no-friends message.
    eng::Object* friendsMenu = nullptr;
    eng::Object* list = nullptr;
    std::string friendPrefab;
    eng::Object* No_Friend_Msg_Obj = nullptr;
    // The rows, in the order made.
    std::vector<eng::Object*> friendsObjects;
    // Every status heard: [friend id, status as decimal text].
    std::vector<std::pair<std::string, std::string>> friendsStatuses;
    // The friend last challenged, or whose challenge arrived last.
    std::string invitationID;
    std::string privateRoomID;

    // Shows the panel: the first time for a login it asks for the friends, watches them and
    // makes their rows; later, only the rows' statuses are refreshed. Needs a login.
    void getFriends_PlayingThisGame();
    // Shows the panel with a row per friend (`avatars` may be empty: pictures are fetched).
    void showFriends(const std::vector<std::string>& names, const std::vector<std::string>& ids,
                     const std::vector<std::shared_ptr<const eng::Texture>>& avatars);
    // The row of `id` shows `status` (2 online, 0 offline; an offline row goes last).
    void updateFriendStatus(int status, const std::string& id);
    // A status the presence reported: kept, then shown.
    void On_Status(const std::string& id, int status);
    // The row's invite button: sends the challenge with the stored room code.
    void ChallengeFriend(const std::string& id);
    // An app request inviting `id` to the game.
    void InviteFriend(const std::string& id);
    // Hides the panel.
    void hideFriends(const std::string& id = "");
    // The login ended: every row goes and the friends are asked for again next time.
    void Logout_To_All_Friend_Empty();

    // The status kept for `id`, "" when none was heard.
    std::string Status_Of(const std::string& id) const;
    // The row of `id`, or nullptr.
    eng::Object* Row_Of(const std::string& id) const;

    void on_created() override;
    void on_destroyed() override;

  private:
    void Load_Row_Picture(eng::Object& row, const std::string& id);

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
