/*
 * Keeps the player's login, name and picture in step across the home, room and settings widgets.
 * initSession is the hub: it runs at start, after a login and after a logout, and chooses between
 * the guest look and the logged-in look. A login goes from FBLogin through the account dialog to
 * AuthCallback, which stores it and calls initSession; that requests the name and picture, whose
 * answers arrive later in callbacks. An answer that the login is no longer valid leads to
 * Login_Lost. The stored LoggedType, LoggedIn and the client's session must change together.
 */
#include "social/Facebook_Manager.h"

#include <iostream>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "social/Get_FB_Profile.h"
#include "social/account_dialog.h"
#include "social/profile_picture.h"
#include "social/social_link.h"
#include "state/PrefKeys.h"

Facebook_Manager* Facebook_Manager::Instance = nullptr;

namespace {

// The stored value of a login to the game's own account (its meaning is kept from older
// saves); "Guest" after a logout.
constexpr const char* kLoggedIn = "Facebook";
constexpr const char* kGuest = "Guest";

void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

void set_text(eng::Text* t, const std::string& s) {
    if (t) t->set_text(s);
}

// A null texture leaves the present picture in place, so a missing avatar does not blank the
// widget.
void set_picture(eng::Image* img, const std::shared_ptr<const eng::Texture>& tex) {
    if (img && tex) img->texture = tex;
}

// The stored LoggedType outlives a run but proves no session, so callers test it together with
// this, which needs both a link and a logged-in client.
bool session_held() {
    SocialLink* link = social_link();
    return link && link->client().logged_in();
}

}  // namespace

std::string Facebook_Manager::Guest_Name() {
    return "Guest" + std::to_string(eng::random().range(200, 999));
}

// Avatar ids start at 1: id 3 gives element 2. An id below 1 or past the end falls back to the
// first avatar, and an empty list gives null.
std::shared_ptr<const eng::Texture> Facebook_Manager::Guest_Avatar(int id) const {
    if (All_Guest_Avtar.empty()) return nullptr;
    // A profile that never stored its avatar reads 0: it shows the first one.
    if (id < 1 || static_cast<size_t>(id) > All_Guest_Avtar.size()) id = 1;
    return All_Guest_Avtar[static_cast<size_t>(id - 1)];
}

// Wraps an answer handler so that it is dropped once alive_ is gone, because the handlers capture
// this and an answer may come after the manager is destroyed. The lock is released before fn runs,
// so it does not keep the manager alive during the call; answers must therefore run on the thread
// that destroys it.
std::function<void(const eng::SocialResult&)> Facebook_Manager::guarded(
    std::function<void(const eng::SocialResult&)> fn) {
    std::weak_ptr<int> alive = alive_;
    return [alive, fn = std::move(fn)](const eng::SocialResult& r) {
        if (alive.lock()) fn(r);
    };
}

void Facebook_Manager::on_created() {
    if (!Instance) Instance = this;
    const std::string name = eng::prefs().get_string(keys::MAIN_Player_NAME);
    set_text(playerName, name);
    set_text(Room_SC_playerName, name);
    show(Logout_Button, false);
    show(Guest_Avtar_Obj, true);
}

void Facebook_Manager::on_start() {
    initSession();
}

void Facebook_Manager::on_frame() {
    if (SocialLink* link = social_link()) link->pump();
}

void Facebook_Manager::on_destroyed() {
    if (Instance == this) Instance = nullptr;
}

// Reads the avatar id and name from the store, so callers must write any new values there first.
void Facebook_Manager::Show_Guest_Look() {
    const std::shared_ptr<const eng::Texture> avatar =
        Guest_Avatar(eng::prefs().get_int(keys::Selected_Avtar_ID));
    set_picture(playerAvatar, avatar);
    set_picture(Room_SC_playerAvatar, avatar);
    set_picture(Home_SC_playerAvatar, avatar);
    const std::string name = eng::prefs().get_string(keys::MAIN_Player_NAME);
    set_text(playerName, name);
    set_text(Room_SC_playerName, name);
    if (PlayerNameInput_SettingDialog) PlayerNameInput_SettingDialog->set_text(name);
    if (FACEBOOK_IMG && !FB_Login_Img.empty()) FACEBOOK_IMG->texture = FB_Login_Img[0];
}

void Facebook_Manager::Show_Picture(const std::shared_ptr<const eng::Texture>& tex) {
    set_picture(playerAvatar, tex);
    set_picture(Room_SC_playerAvatar, tex);
    set_picture(Home_SC_playerAvatar, tex);
}

void Facebook_Manager::initSession() {
    std::clog << "FbManager init session\n";
    // Both the stored login and a live session are needed; if either is missing, the guest look is
    // shown and nothing is requested. Past this test social_link() cannot be null, because
    // session_held() has just used it.
    if (eng::prefs().get_string(keys::LoggedType) != kLoggedIn || !session_held()) {
        Show_Guest_Look();
        if (On_Look) On_Look(false);
        return;
    }
    facebookIDMy = social_link()->client().user_id();
    callApiToGetName();
    getMyProfilePicture(facebookIDMy);
    if (Get_FB_Profile::Instance) Get_FB_Profile::Instance->getMyProfilePicture(facebookIDMy);
    LoggedIn = true;
    show(Login_Button, false);
    show(Logout_Button, true);
    show(Guest_Avtar_Obj, false);
    if (FACEBOOK_IMG && FB_Login_Img.size() > 1) FACEBOOK_IMG->texture = FB_Login_Img[1];
    if (On_Look) On_Look(true);
    if (On_Connect_Chat) On_Connect_Chat(facebookIDMy);
}

// Does nothing when already logged in or when there is no dialog. The handler is set before the
// dialog opens, so its result has somewhere to go.
void Facebook_Manager::FBLogin() {
    if (LoggedIn) return;
    if (!Account_Dialog) return;
    Account_Dialog->On_Result = guarded([this](const eng::SocialResult& r) { AuthCallback(r); });
    Account_Dialog->Open();
}

void Facebook_Manager::AuthCallback(const eng::SocialResult& result) {
    SocialLink* link = social_link();
    // An ok result is not enough: the client must also hold the session, since its user id is read
    // next. Any failure leaves the present state unchanged.
    if (!result.ok() || !link || !link->client().logged_in()) {
        std::clog << "User cancelled login\n";
        return;
    }
    facebookIDMy = link->client().user_id();
    std::clog << "logged in as account " << facebookIDMy << "\n";
    // A token that cannot be saved is only logged; the login still goes on for this run.
    if (!link->save_token())
        std::clog << "the login could not be kept in " << link->token_file() << "\n";
    eng::PrefStore& p = eng::prefs();
    // Must be stored before initSession below, which reads LoggedType and would otherwise show the
    // guest look.
    p.set_string(keys::LoggedType, kLoggedIn);
    p.flush();
    LoggedIn = true;
    // When the login came from the first-run selection, both its panels close. The name-entered
    // mark is set to 100 only if it was still 0, so an existing value is kept.
    if (Login_Selection_Can && Login_Selection_Can->active_self()) {
        show(Login_Selection_Can, false);
        show(Login_EnterName_Can, false);
        if (p.get_int(keys::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW) == 0)
            p.set_int(keys::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW, 100);
    }
    Upload_Avatar_Picture();
    initSession();
}

// Sends the chosen built-in avatar as the account's picture. The PNG is encoded up front and
// captured by value, so the request itself does not touch the texture. Without a link or an avatar
// nothing is sent.
void Facebook_Manager::Upload_Avatar_Picture() {
    SocialLink* link = social_link();
    const std::shared_ptr<const eng::Texture> art =
        Guest_Avatar(eng::prefs().get_int(keys::Selected_Avtar_ID));
    if (!link || !art) return;
    const std::string png = profile_picture::encode_png(*art);
    link->call([png](eng::SocialClient& c) { return c.upload_picture(png); },
               guarded([this](const eng::SocialResult& r) {
                   if (!r.ok()) {
                       std::clog << "the profile picture was not taken: " << r.error_code << "\n";
                       return;
                   }
                   // The picture asked for before the upload was done may have been none.
                   getMyProfilePicture(facebookIDMy);
                   if (Get_FB_Profile::Instance)
                       Get_FB_Profile::Instance->getMyProfilePicture(facebookIDMy);
               }));
}

void Facebook_Manager::callApiToGetName() {
    SocialLink* link = social_link();
    if (!link) return;
    link->call([](eng::SocialClient& c) { return c.graph("me?fields=name"); },
               guarded([this](const eng::SocialResult& r) { APICallbackName(r); }));
}

void Facebook_Manager::APICallbackName(const eng::SocialResult& result) {
    // Status 401 means the service no longer accepts the token. initSession makes this request
    // first, so a stored login that has expired falls back to guest play here.
    if (result.status == 401) {
        Login_Lost();
        return;
    }
    // An answer without a name leaves the stored one: the player keeps a name either way.
    const nlohmann::json& j = result.json;
    // The order of these tests matters: contains must come before the lookup, because indexing a
    // const JSON object with a missing key is undefined.
    if (!result.ok() || !j.is_object() || !j.contains("name") || !j["name"].is_string() ||
        j["name"].get<std::string>().empty()) {
        std::clog << "the name request had no name: " << result.error_code << "\n";
        return;
    }
    nameMy = j["name"].get<std::string>();
    std::clog << "My name " << nameMy << "\n";
    set_text(playerName, nameMy);
    set_text(Room_SC_playerName, nameMy);
    if (PlayerNameInput_SettingDialog) PlayerNameInput_SettingDialog->set_text(nameMy);
    // The name from the service replaces the stored one, so labels that read MAIN_Player_NAME
    // follow it too.
    eng::prefs().set_string(keys::MAIN_Player_NAME, nameMy);
    if (On_Name) On_Name(nameMy);
}

// The id is ignored, as the request is for the logged-in account itself. The answer gives only an
// address, and loadImageMy then fetches the picture in a second request; an empty address ends the
// chain.
void Facebook_Manager::getMyProfilePicture(const std::string& /*userID*/) {
    SocialLink* link = social_link();
    if (!link) return;
    link->call(
        [](eng::SocialClient& c) { return c.graph("/me?fields=picture.width(200).height(200)"); },
        guarded([this](const eng::SocialResult& r) {
            if (!r.ok()) {
                std::clog << "Error retreiving image: " << r.error_code << "\n";
                return;
            }
            const std::string url = own_picture_url(r);
            if (url.empty()) return;
            avatarMyUrl = url;
            std::clog << "My avatar " << url << "\n";
            loadImageMy(url);
        }));
}

// Reduces the address to a request target and fetches it through the same client; an empty target
// stops here.
void Facebook_Manager::loadImageMy(const std::string& url) {
    SocialLink* link = social_link();
    const std::string target = profile_picture::request_target(url);
    if (!link || target.empty()) return;
    link->call([target](eng::SocialClient& c) { return c.send("GET", target); },
               guarded([this](const eng::SocialResult& r) {
                   std::shared_ptr<eng::Texture> tex =
                       r.ok() ? profile_picture::decode_png(r.body) : nullptr;
                   // A picture that does not come leaves the built-in avatar in its place.
                   if (!tex) {
                       std::clog << "the own picture did not download (" << r.status << ")\n";
                       return;
                   }
                   avatarMy = tex;
                   facebookAvatar = tex;
                   // A logout can come while the download is under way, so the picture is shown
                   // only if the player is still logged in; otherwise it would cover the guest
                   // avatar.
                   if (LoggedIn) Show_Picture(avatarMy);
               }));
}

// Copies the stored name back to the labels and the settings input. The avatar is reset only for a
// guest, so a logged-in player keeps the downloaded picture.
void Facebook_Manager::Get_PlayerName() {
    const std::string name = eng::prefs().get_string(keys::MAIN_Player_NAME);
    set_text(playerName, name);
    set_text(Room_SC_playerName, name);
    if (PlayerNameInput_SettingDialog) PlayerNameInput_SettingDialog->set_text(name);
    if (eng::prefs().get_string(keys::LoggedType) != kLoggedIn || !session_held()) {
        const std::shared_ptr<const eng::Texture> avatar =
            Guest_Avatar(eng::prefs().get_int(keys::Selected_Avtar_ID));
        set_picture(playerAvatar, avatar);
        set_picture(Room_SC_playerAvatar, avatar);
        set_picture(Home_SC_playerAvatar, avatar);
        set_text(Room_SC_playerName, name);
    }
}

// Ends the login on the service and locally, then rebuilds the guest state. The logout request's
// answer is not awaited, so the local fields and the store are reset whatever the service replies.
void Facebook_Manager::FBLogout() {
    if (!LoggedIn) return;
    if (SocialLink* link = social_link()) {
        // The token goes with the login: the service ends it, and the file forgets it.
        link->forget_token();
        SocialLink* l = link;
        link->call(
            [l](eng::SocialClient& c) {
                // Presence is stopped before the logout, while the session still exists.
                if (l->presence().running()) l->presence().stop();
                return c.logout();
            },
            nullptr);
    }
    LoggedIn = false;
    facebookIDMy.clear();
    nameMy.clear();
    avatarMy.reset();
    facebookAvatar.reset();
    if (On_Logout) On_Logout();
    show(Login_Button, true);
    show(Logout_Button, false);
    show(Guest_Avtar_Obj, true);
    eng::PrefStore& p = eng::prefs();
    // LoggedType must change before initSession: the logout request may still be pending and the
    // session still held, and the old value would then log the player straight back in.
    p.set_string(keys::LoggedType, kGuest);
    p.flush();
    // The new guest name must be stored before initSession, because Show_Guest_Look reads it from
    // there.
    p.set_string(keys::MAIN_Player_NAME, Guest_Name());
    initSession();
}

// Unlike FBLogout, this sends no logout, since the service has already refused the token; the
// client's token is just cleared. The stored player name is also kept, where a logout replaces it
// with a new guest name.
void Facebook_Manager::Login_Lost() {
    std::clog << "the login is no longer valid; playing as a guest\n";
    if (SocialLink* link = social_link()) {
        link->forget_token();
        link->client().set_token("", "");
    }
    LoggedIn = false;
    facebookIDMy.clear();
    if (On_Logout) On_Logout();
    show(Login_Button, true);
    show(Logout_Button, false);
    show(Guest_Avtar_Obj, true);
    eng::prefs().set_string(keys::LoggedType, kGuest);
    Show_Guest_Look();
    if (On_Look) On_Look(false);
}

// Only writes the friends' names to the log; no widget or field changes. Entries without a text
// name are skipped.
void Facebook_Manager::getFriends_PlayingThisGame() {
    SocialLink* link = social_link();
    if (!link) return;
    link->call(
        [](eng::SocialClient& c) { return c.graph("/me/friends"); },
        guarded([](const eng::SocialResult& r) {
            if (!r.json.is_object() || !r.json.contains("data") || !r.json["data"].is_array())
                return;
            for (const auto& f : r.json["data"])
                if (f.is_object() && f.contains("name") && f["name"].is_string())
                    std::clog << "...." << f["name"].get<std::string>() << "\n";
        }));
}

void Facebook_Manager::getFacebookInvitableFriends() {
    SocialLink* link = social_link();
    if (!link) return;
    link->call(
        [](eng::SocialClient& c) {
            return c.graph(
                "/me/invitable_friends?limit=5000&fields=id,name,picture.width(100).height(100)");
        },
        guarded([](const eng::SocialResult& r) {
            // The shape is tested as well as the status, because the loop below relies on data
            // being an array.
            if (!r.ok() || !r.json.is_object() || !r.json.contains("data") ||
                !r.json["data"].is_array()) {
                std::clog << "Something went wrong. " << r.error_code << "  " << r.error_message
                          << "\n";
                return;
            }
            const auto& data = r.json["data"];
            std::clog << "Friends Count: " << data.size() << "\n";
            for (const auto& f : data)
                if (f.is_object())
                    std::clog << "Friends Detail : " << f.value("name", "") << " ..... "
                              << f.value("id", "") << "\n";
        }));
}

namespace {

// Every friend plays the game here, so a request "to the app's users" goes to every friend.
void request_to_all_friends(const std::string& message, const std::string& title) {
    SocialLink* link = social_link();
    if (!link) return;
    // Both requests run inside one call, because the second needs the ids from the first. With no
    // friends the friends answer itself is returned, so the logged body is then that list. The
    // answer handler uses no manager, so it needs no guarded().
    link->call(
        [message, title](eng::SocialClient& c) {
            eng::SocialResult friends = c.graph("/me/friends");
            std::vector<std::string> ids;
            if (friends.json.is_object() && friends.json.contains("data") &&
                friends.json["data"].is_array())
                for (const auto& f : friends.json["data"])
                    if (f.is_object() && f.contains("id") && f["id"].is_string())
                        ids.push_back(f["id"].get<std::string>());
            if (ids.empty()) return friends;
            return c.app_request(message, ids, title);
        },
        [](const eng::SocialResult& r) { std::clog << "REQUEST RESULT: " << r.body << "\n"; });
}

}  // namespace

void Facebook_Manager::FB_Invite_Friends_App_User() {
    request_to_all_friends("Test Message", "");
}

// Differs from FB_Invite_Friends_App_User only in message and title; the recipients are the same.
void Facebook_Manager::FB_Invite_Friends_All_User() {
    request_to_all_friends("TEST message", "App invite");
}
