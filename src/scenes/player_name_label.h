// A label showing the player's stored name ("MAIN_Player_NAME") every frame, so the
// top bar follows a name typed at the first run or changed in the settings.
#pragma once

#include "platform/core/component.h"

class PlayerNameLabel : public eng::Behaviour {
  public:
    // Rewrites the Text on the same object when the stored name differs.
    void on_frame() override;
};
