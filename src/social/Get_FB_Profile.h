// Keeps the player's own picture and the picture of the player last asked for by id, for
// the room screens. Created once and kept across scene loads; a later copy is destroyed
// at once. It also delivers the account calls' results in scenes without an account
// manager.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/social/social_client.h"

namespace eng {
class Texture;
}

class Get_FB_Profile : public eng::Behaviour {
  public:
    static Get_FB_Profile* Instance;

    // The player's picture and its address; the picture last loaded by id.
    std::shared_ptr<const eng::Texture> avatarMy;
    std::string avatarMyUrl;
    std::shared_ptr<const eng::Texture> Opponent_FB_avtar;

    // The own picture request; the argument is not used.
    void getMyProfilePicture(const std::string& userID);
    // The picture of `userID` into Opponent_FB_avtar; an answer without a picture changes
    // nothing.
    void loadImageFBID(const std::string& userID);
    // Downloads the picture at `url` into avatarMy.
    void loadImageMy(const std::string& url);

    void on_created() override;
    void on_frame() override;
    void on_destroyed() override;

  private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The address in an own-picture answer ("picture" → "data" → "url"), "" when the answer
// is not an object of that shape or the account has no picture yet.
std::string own_picture_url(const eng::SocialResult& result);
