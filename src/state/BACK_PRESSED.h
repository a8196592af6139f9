// The device's back key (Escape) on the home scene: from the main panel with no
// dialog open it opens the exit panel, a second press closes it; otherwise it
// closes the first open dialog of the eight. Each of these plays the click.
#pragma once

#include <array>

#include "platform/core/component.h"

namespace eng {
class Object;
}

class BACK_PRESSED : public eng::Behaviour {
  public:
    eng::Object* Exit_Can = nullptr;        // the exit confirmation panel
    eng::Object* HomeScreen_Can = nullptr;  // the home scene's main panel
    // The home scene's dialog panels, in the order the back key closes them.
    std::array<eng::Object*, 8> All_Dialog_Obj{};

    // Reads the back key.
    void on_frame() override;
    // The click sound, when the "SOUND" object is there.
    void BT_Sound();
};
