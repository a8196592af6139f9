/*
 * Fetches the player's friends from the social network, builds a row for each and keeps the rows
 * in step with reported statuses. The first opening sends a request whose answer goes through
 * showFriends; later openings reuse the rows and replay friendsStatuses over them. On_Status may
 * come before or after the rows exist, because statuses are stored by friend id and looked up when
 * a row is made. Answers arrive later, so their callbacks check that the panel still lives and
 * find rows by id again.
 */
#include "online/Facebook_Friend_List.h"

#include <iostream>

#include "online/Chat_Status_Manager.h"
#include "online/FriendEntryScript.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "social/Facebook_Manager.h"
#include "social/profile_picture.h"
#include "social/social_link.h"
#include "state/PrefKeys.h"
#include "state/sound_cues.h"

Facebook_Friend_List* Facebook_Friend_List::Instance = nullptr;

namespace {

void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

// Both must hold: a live session on the client and "Facebook" as the stored login type.
bool logged_in() {
    SocialLink* link = social_link();
    return link && link->client().logged_in() &&
           eng::prefs().get_string(keys::LoggedType) == "Facebook";
}

}  // namespace

void Facebook_Friend_List::on_created() {
    // The first panel created keeps the place; a later one does not replace it, and on_destroyed
    // clears the pointer only for its holder.
    if (!Instance) Instance = this;
}

void Facebook_Friend_List::on_destroyed() {
    if (Instance == this) Instance = nullptr;
}

std::string Facebook_Friend_List::Status_Of(const std::string& id) const {
    for (const auto& [who, status] : friendsStatuses)
        if (who == id) return status;
    return "";
}

eng::Object* Facebook_Friend_List::Row_Of(const std::string& id) const {
    for (eng::Object* row : friendsObjects)
        if (auto* entry = row->get<FriendEntryScript>(); entry && entry->friendId == id) return row;
    return nullptr;
}

void Facebook_Friend_List::getFriends_PlayingThisGame() {
    if (!logged_in()) return;
    if (alreadyGotFriends) {
        show(friendsMenu, true);
        // On_Status writes these texts with std::to_string, so std::stoi reads them back.
        for (const auto& [id, status] : friendsStatuses) updateFriendStatus(std::stoi(status), id);
        return;
    }
    SocialLink* link = social_link();
    // The weak pointer expires together with this component's alive_, so the callback can tell
    // that `this` is gone before touching any member.
    std::weak_ptr<int> alive = alive_;
    link->call([](eng::SocialClient& c) { return c.graph("/me/friends"); },
               [this, alive](const eng::SocialResult& r) {
                   if (!alive.lock()) return;
                   if (!r.ok() || !r.json.is_object() || !r.json.contains("data") ||
                       !r.json["data"].is_array()) {
                       std::clog << "the friends request failed: " << r.error_code << "\n";
                       return;
                   }
                   std::vector<std::string> names, ids;
                   for (const auto& f : r.json["data"]) {
                       // An entry without a text id is skipped before either push, which keeps
                       // names and ids the same length and matched by index.
                       if (!f.is_object() || !f.contains("id") || !f["id"].is_string()) continue;
                       ids.push_back(f["id"].get<std::string>());
                       names.push_back(f.value("name", ""));
                   }
                   // Set only after a usable answer, so a failed request is sent again at the next
                   // opening.
                   alreadyGotFriends = true;
                   if (Chat_Status_Manager::Instance)
                       Chat_Status_Manager::Instance->Add_Friend_As_Chat(ids);
                   showFriends(names, ids, {});
               });
}

void Facebook_Friend_List::showFriends(
    const std::vector<std::string>& names, const std::vector<std::string>& ids,
    const std::vector<std::shared_ptr<const eng::Texture>>& avatars) {
    show(friendsMenu, true);
    eng::Engine* e = eng::Engine::current();
    if (e && list && !friendPrefab.empty()) {
        // Stops at the shorter list, so a name without an id, or the reverse, makes no row.
        for (size_t i = 0; i < ids.size() && i < names.size(); ++i) {
            eng::Object* row = e->instantiate(friendPrefab, {}, {}, list);
            if (!row) continue;
            row->set_local_scale({1, 1, 1});
            row->set_name("Friend_" + ids[i]);
            // The row must be in friendsObjects, and its friendId set, before updateFriendStatus
            // below, which finds it through Row_Of.
            friendsObjects.push_back(row);
            if (eng::Object* name = row->find_child("FriendName"))
                if (auto* t = name->get<eng::Text>()) t->set_text(names[i]);
            auto* entry = row->get<FriendEntryScript>();
            if (!entry) entry = &row->add<FriendEntryScript>();
            entry->friendId = ids[i];
            if (eng::Object* invite = row->find_child("InviteFriendButton"))
                if (auto* bt = invite->get<eng::Button>()) {
                    entry->inviteButton = bt;
                    // The click handler outlives this call, so it keeps its own copy of the id.
                    const std::string id = ids[i];
                    bt->remove_all_listeners();
                    bt->add_on_click([this, id] { ChallengeFriend(id); });
                    bt->set_interactable(false);
                }
            // Each row starts as offline, with its button locked; a status "2" heard before the
            // row existed turns it online below.
            entry->Set_Online(false);
            if (i < avatars.size() && avatars[i]) {
                if (eng::Object* pic = row->find_child("Avatar/FriendAvatar"))
                    if (auto* img = pic->get<eng::Image>()) img->texture = avatars[i];
            } else {
                Load_Row_Picture(*row, ids[i]);
            }
            if (Status_Of(ids[i]) == "2")
                updateFriendStatus(Chat_Status_Manager::Status_Online, ids[i]);
        }
    }
    // Judged by the rows, not by ids: the message also shows when friends came but no row could be
    // made.
    show(No_Friend_Msg_Obj, friendsObjects.empty());
}

void Facebook_Friend_List::Load_Row_Picture(eng::Object& row, const std::string& id) {
    SocialLink* link = social_link();
    if (!link) return;
    const std::string target = "/" + id + "/picture?type=square&height=92&width=92";
    std::weak_ptr<int> alive = alive_;
    link->call([target](eng::SocialClient& c) { return c.graph(target); },
               [this, alive, id](const eng::SocialResult& r) {
                   if (!alive.lock()) return;
                   // A friend without a picture keeps the row's drawn face.
                   std::shared_ptr<eng::Texture> tex =
                       r.ok() ? profile_picture::decode_png(r.body) : nullptr;
                   // The row is looked up again by id, since a logout may have destroyed it while
                   // the picture was loading.
                   eng::Object* row = Row_Of(id);
                   if (!tex || !row) return;
                   if (eng::Object* pic = row->find_child("Avatar/FriendAvatar"))
                       if (auto* img = pic->get<eng::Image>()) img->texture = tex;
               });
}

// Keeps one entry per friend: a known id is overwritten, a new one appended. A friend without a
// row yet is still recorded, and showFriends picks the status up later.
void Facebook_Friend_List::On_Status(const std::string& id, int status) {
    bool known = false;
    for (auto& [who, s] : friendsStatuses)
        if (who == id) {
            s = std::to_string(status);
            known = true;
        }
    if (!known) friendsStatuses.emplace_back(id, std::to_string(status));
    updateFriendStatus(status, id);
}

void Facebook_Friend_List::updateFriendStatus(int status, const std::string& id) {
    eng::Object* row = Row_Of(id);
    if (!row) return;
    auto* entry = row->get<FriendEntryScript>();
    if (!entry) return;
    entry->Set_Online(status == Chat_Status_Manager::Status_Online);
    // Only going offline reorders the list. With rows A, B, C and B leaving, A and C are put back
    // first and B after them, giving A, C, B; friendsObjects itself keeps its order.
    if (status != Chat_Status_Manager::Status_Offline || !list) return;
    // The rows go back into the list in their order, the friend who just left last.
    for (eng::Object* o : friendsObjects)
        if (o != row) {
            o->set_parent(nullptr, false);
            o->set_parent(list, false);
        }
    row->set_parent(nullptr, false);
    row->set_parent(list, false);
}

void Facebook_Friend_List::ChallengeFriend(const std::string& id) {
    // Locks the button against a second challenge; the next online status for this friend makes it
    // live again through Set_Online.
    if (eng::Object* row = Row_Of(id))
        if (auto* entry = row->get<FriendEntryScript>(); entry && entry->inviteButton)
            entry->inviteButton->set_interactable(false);
    hideFriends(id);
    SoundCues::play_click();
    const std::string code = eng::prefs().get_string(keys::CURRENT_ROOM_CODE);
    const std::string name = Facebook_Manager::Instance ? Facebook_Manager::Instance->nameMy : "";
    if (Chat_Status_Manager::Instance)
        Chat_Status_Manager::Instance->challengeFriend_Invite(
            id, Chat_Status_Manager::Invite_Message(name, code));
    // Remembered even when no chat manager was there to send the invitation.
    invitationID = id;
}

void Facebook_Friend_List::InviteFriend(const std::string& id) {
    SocialLink* link = social_link();
    if (!link || id.empty()) return;
    // Neither callback uses this component, so unlike the other requests this one needs no alive
    // check.
    link->call(
        [id](eng::SocialClient& c) { return c.app_request("Come play this great game!", {id}); },
        [](const eng::SocialResult& r) {
            if (!r.ok()) std::clog << "RESULT: Cancelled - " << r.error_code << "\n";
            std::clog << "REQUEST RESULT: " << r.body << "\n";
        });
}

void Facebook_Friend_List::hideFriends(const std::string& /*id*/) {
    show(friendsMenu, false);
}

void Facebook_Friend_List::Logout_To_All_Friend_Empty() {
    eng::Engine* e = eng::Engine::current();
    for (eng::Object* row : friendsObjects)
        if (e) e->destroy(*row);
    // The pointers must go with the rows, because Row_Of reads through every one of them.
    // friendsStatuses is left as it is.
    friendsObjects.clear();
    alreadyGotFriends = false;
}
