// On the settings dialog: whoever opens it, the tab in front, its page, the chosen
// avatar's marker and the name in the input are brought in step with the home
// screen (HomeScreen::BT_SET_Setting_ID_SET with 0 keeps the front tab).
#pragma once

#include "platform/core/component.h"

namespace eng {
class Object;
}

class SettingsTabSync : public eng::Behaviour {
  public:
    // The two pages: 1 sound and controls, 2 profile.
    eng::Object* Page_1 = nullptr;
    eng::Object* Page_2 = nullptr;

    // Shows the page of the home screen's front tab and hides the other.
    void show_front_page();

    // Arranges the tabs and shows the front page every time the dialog opens.
    void on_enabled() override;
    // Keeps the page in step with the front tab, whichever code moved it.
    void on_frame() override { show_front_page(); }
};
