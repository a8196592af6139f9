// The player's account: guest or logged in to the game's own account service. Logs in
// through the account dialog, fetches the name and the profile picture, shows either
// identity on the home, lobby and room screens, and hands the name and id on to the lobby
// and the friends' presence. One per home scene, reached through Instance.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/social/social_client.h"

namespace eng {
class Image;
class InputField;
class Object;
class Text;
class Texture;
}  // namespace eng

class AccountDialog;

class Facebook_Manager : public eng::Behaviour {
  public:
    // The live manager, or nullptr.
    static Facebook_Manager* Instance;

    // The logged-in player's id (from the login), "" as a guest.
    std::string facebookIDMy;
    // An opponent's id on another online service (kept for its place; nothing reads it).
    std::string opponentIDOther;
    // The name the name request answered.
    std::string nameMy;
    // The player's picture, its address, and the second copy made from the same download.
    std::shared_ptr<const eng::Texture> avatarMy;
    std::string avatarMyUrl;
    std::shared_ptr<const eng::Texture> facebookAvatar;
    // The manager considers the player logged in.
    bool LoggedIn = false;

    // --- scene objects (any may be null) ---
    // The player's name and picture on the lobby panel.
    eng::Text* playerName = nullptr;
    eng::Image* playerAvatar = nullptr;
    eng::Object* Login_Button = nullptr;
    eng::Object* Logout_Button = nullptr;
    // Shown while the player is a guest.
    eng::Object* Guest_Avtar_Obj = nullptr;
    // The built-in avatars, element i = avatar i + 1.
    std::vector<std::shared_ptr<const eng::Texture>> All_Guest_Avtar;
    // The name and picture on the room screen, the picture on the home screen.
    eng::Text* Room_SC_playerName = nullptr;
    eng::Image* Room_SC_playerAvatar = nullptr;
    eng::Image* Home_SC_playerAvatar = nullptr;
    // The name input of the settings dialog.
    eng::InputField* PlayerNameInput_SettingDialog = nullptr;
    // The account badge and its two looks: element 0 logged out, element 1 logged in.
    eng::Image* FACEBOOK_IMG = nullptr;
    std::vector<std::shared_ptr<const eng::Texture>> FB_Login_Img;
    // The dialog that takes the name and password in place of a login screen of others.
    AccountDialog* Account_Dialog = nullptr;
    // The home screen's first-run panels, which a first login closes.
    eng::Object* Login_Selection_Can = nullptr;
    eng::Object* Login_EnterName_Can = nullptr;

    // --- what other screens do on the account's news (wired by the scene) ---
    // The name answered: the lobby sets its nickname, connects and publishes.
    std::function<void(const std::string& name)> On_Name;
    // Logged in: the friends' presence connects with this id.
    std::function<void(const std::string& id)> On_Connect_Chat;
    // Logged out: the friend list empties.
    std::function<void()> On_Logout;
    // The look changed to logged in (true) or guest (false): what needs an account follows.
    std::function<void(bool logged_in)> On_Look;

    // Opens the account dialog, unless logged in already.
    void FBLogin();
    void FBLinkAccount() { FBLogin(); }
    void FBLoginWithoutLink() { FBLogin(); }
    // Ends the login: back to a guest with a new guest name. Nothing when a guest.
    void FBLogout();
    // The name and guest avatar widgets from the store.
    void Get_PlayerName();
    // The own picture request; the argument is not used.
    void getMyProfilePicture(const std::string& userID);
    // Downloads the picture at `url` into avatarMy and the three avatar images.
    void loadImageMy(const std::string& url);
    // The friends request and the invitable friends request; their answers are logged.
    void getFriends_PlayingThisGame();
    void getFacebookInvitableFriends();
    // App requests to no one in particular; their answers are logged.
    void FB_Invite_Friends_App_User();
    void FB_Invite_Friends_All_User();

    // The account dialog's outcome of a login (or of an account made and logged in).
    void AuthCallback(const eng::SocialResult& result);
    // Guest or logged-in look, by the stored "LoggedType" and the login held.
    void initSession();

    // "Guest" followed by a whole number from 200 to 998.
    static std::string Guest_Name();
    // Avatar `id` of the built-in set; avatar 1 for an id outside it; null for no set.
    std::shared_ptr<const eng::Texture> Guest_Avatar(int id) const;

    void on_created() override;
    void on_start() override;
    // Delivers the finished account calls.
    void on_frame() override;
    void on_destroyed() override;

  private:
    void callApiToGetName();
    void APICallbackName(const eng::SocialResult& result);
    void Show_Guest_Look();
    void Show_Picture(const std::shared_ptr<const eng::Texture>& tex);
    // The stored avatar's art as the account's picture, then the picture fetched again.
    void Upload_Avatar_Picture();
    // The login was refused later (expired or ended elsewhere): a guest again, name kept.
    void Login_Lost();
    // Runs `fn` with a result on the main thread unless this manager is gone by then.
    std::function<void(const eng::SocialResult&)> guarded(
        std::function<void(const eng::SocialResult&)> fn);

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
