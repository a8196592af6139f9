/*
 * Fetches player pictures through the shared account link and keeps the decoded textures. The own
 * picture takes two calls: the first asks for a JSON description, own_picture_url takes the
 * address out of it, and loadImageMy downloads that address. A picture by id takes one call, whose
 * body is decoded directly. Results arrive in callbacks, which on_frame lets the link deliver by
 * pumping it.
 */
#include "social/Get_FB_Profile.h"

#include <iostream>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/texture.h"
#include "social/profile_picture.h"
#include "social/social_link.h"

Get_FB_Profile* Get_FB_Profile::Instance = nullptr;

std::string own_picture_url(const eng::SocialResult& result) {
    const nlohmann::json& j = result.json;
    // The JSON is checked at each level before it is read, so an error answer or a changed shape
    // gives "" and not an exception from the JSON library.
    if (!j.is_object()) {
        std::clog << "JEST NULL\n";
        return "";
    }
    std::clog << "nie null\n";
    auto picture = j.find("picture");
    if (picture == j.end() || !picture->is_object()) return "";
    auto data = picture->find("data");
    if (data == picture->end() || !data->is_object()) return "";
    // The address of a silhouette answers nothing: there is no picture to fetch.
    auto silhouette = data->find("is_silhouette");
    // Only a boolean true rejects the picture; a missing flag or one of another type still lets
    // the url through.
    if (silhouette != data->end() && silhouette->is_boolean() && silhouette->get<bool>()) return "";
    auto url = data->find("url");
    return url != data->end() && url->is_string() ? url->get<std::string>() : "";
}

void Get_FB_Profile::on_created() {
    eng::Engine* e = eng::Engine::current();
    if (Instance && Instance != this) {
        // Switched off first, so the duplicate is inactive even if there is no engine to destroy
        // it.
        object().set_active(false);
        if (e) e->destroy(object());
        return;
    }
    Instance = this;
    if (e) e->keep_on_load(object().root());
}

void Get_FB_Profile::on_frame() {
    if (SocialLink* link = social_link()) link->pump();
}

void Get_FB_Profile::on_destroyed() {
    // A destroyed duplicate must not clear the pointer to the kept instance, hence the comparison.
    if (Instance == this) Instance = nullptr;
}

void Get_FB_Profile::getMyProfilePicture(const std::string& /*userID*/) {
    SocialLink* link = social_link();
    if (!link) return;
    // The callback holds only a weak reference to alive_, which dies with this component; a failed
    // lock means `this` is gone and must not be touched.
    std::weak_ptr<int> alive = alive_;
    link->call(
        [](eng::SocialClient& c) { return c.graph("/me?fields=picture.width(200).height(200)"); },
        [this, alive](const eng::SocialResult& r) {
            if (!alive.lock()) return;
            if (!r.ok()) {
                std::clog << "Error retreiving image: " << r.error_code << "\n";
                return;
            }
            const std::string url = own_picture_url(r);
            if (url.empty()) return;
            avatarMyUrl = url;
            loadImageMy(url);
        });
}

void Get_FB_Profile::loadImageMy(const std::string& url) {
    SocialLink* link = social_link();
    // An address that yields no request target is dropped here, before any call is made.
    const std::string target = profile_picture::request_target(url);
    if (!link || target.empty()) return;
    std::weak_ptr<int> alive = alive_;
    link->call([target](eng::SocialClient& c) { return c.send("GET", target); },
               [this, alive](const eng::SocialResult& r) {
                   if (!alive.lock()) return;
                   // A failed request is never decoded, and on either failure the earlier picture
                   // stays in avatarMy.
                   if (auto tex = r.ok() ? profile_picture::decode_png(r.body) : nullptr)
                       avatarMy = tex;
                   else
                       std::clog << "the own picture did not download\n";
               });
}

void Get_FB_Profile::loadImageFBID(const std::string& userID) {
    SocialLink* link = social_link();
    if (!link || userID.empty()) return;
    // For the id "42" this gives "/42/picture?type=square&height=92&width=92".
    const std::string target = "/" + userID + "/picture?type=square&height=92&width=92";
    std::weak_ptr<int> alive = alive_;
    link->call([target](eng::SocialClient& c) { return c.graph(target); },
               [this, alive](const eng::SocialResult& r) {
                   if (!alive.lock()) return;
                   if (auto tex = r.ok() ? profile_picture::decode_png(r.body) : nullptr)
                       Opponent_FB_avtar = tex;
               });
}
