// The device's back key (Escape) on the home scene. The UI closes whatever panel is
// on top first (platform/ui/panel_stack.h); this behaviour gives its exit panel and
// its eight dialogs their place in that stack, and opens the exit panel when the key
// reaches it on the bare main panel. Every panel the key opens or closes clicks.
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
    // The home scene's dialog panels, in the order the back key closes them when
    // several are open on one layer.
    std::array<eng::Object*, 8> All_Dialog_Obj{};

    // Makes the exit panel and the dialogs closable by the back key (at start, once
    // the fields are set).
    void on_start() override;
    // Opens the exit panel with a back key that no open panel took.
    void on_frame() override;
    // The click sound, when the "SOUND" object is there.
    void BT_Sound();

  private:
    // Lets the back key hide `panel` with a click, above the panels of lower `rank`.
    void make_closable(eng::Object* panel, int rank);
};
