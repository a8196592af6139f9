// The kite picture of a level reward: the first time it is enabled, the image on
// its object shows element "LVL_NO" of the country's picture list (so element 0 is
// never shown by it). The fortune wheel's reward display reads the same lists.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace eng {
class Texture;
}

class NEW_Reward_Kite_Reel : public eng::Behaviour {
  public:
    // Kite pictures per country, indexed by level number.
    std::vector<std::shared_ptr<const eng::Texture>> Kite_Texture_Img_India;
    std::vector<std::shared_ptr<const eng::Texture>> Kite_Texture_Img_Pakistan;

    // Picks the picture once.
    void on_enabled() override;

  private:
    bool shown_ = false;
};
