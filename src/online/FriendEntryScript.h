// One row of the friends panel: whose it is, and its online look (indicator, text and
// the invite button, which only an online friend's row offers).
#pragma once

#include <string>

#include "platform/core/component.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class FriendEntryScript : public eng::Behaviour {
  public:
    std::string friendId;
    eng::Image* statusIndicator = nullptr;
    eng::Text* statusIndicatorText = nullptr;
    // The row's "InviteFriendButton".
    eng::Button* inviteButton = nullptr;

    // "ONLINE" on green with the invite button live, or "OFFLINE" on red with it greyed.
    void Set_Online(bool online);
};
