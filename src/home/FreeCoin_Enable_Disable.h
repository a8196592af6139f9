// Drives the free-coin video buttons of the home scene from their cool-downs, and
// the wheel button and its badge from how much of the country's shop is owned.
// Lives on "Main Camera" with HomeScreen and Kite_Buy_Select. Every reference may
// be absent; a step that needs a missing one is skipped.
#pragma once

#include "platform/core/component.h"

namespace eng {
class Button;
class Object;
}  // namespace eng

class FreeCoin_Enable_Disable : public eng::Behaviour {
  public:
    // Free coins in the shop (timer 1), in level select (timer 2), free spin (timer 3).
    eng::Button* BT_FreeCoin_1 = nullptr;
    eng::Button* BT_FreeCoin_2 = nullptr;
    eng::Button* BT_FreeCoin_3 = nullptr;
    // The countdown label objects of the three buttons.
    eng::Object* freecoinTime_obj_1 = nullptr;
    eng::Object* freecoinTime_obj_2 = nullptr;
    eng::Object* freecoinTime_obj_3 = nullptr;
    // The badge on the wheel button: spins waiting and both kinds still incomplete.
    eng::Object* Spin_Notify_Obj = nullptr;
    // Kites and reels owned in the current country (at the last recount).
    int TEMP_Kite = 0;
    int TEMP_Reel = 0;
    // The object whose button opens the wheel.
    eng::Object* Spin_BT = nullptr;

    // Recounts the owned kites and reels; the wheel stays usable until both are complete.
    void Check_All_Kite_Reel_Purchased_OR_NOT();

    void on_start() override;
    // Buttons, countdowns, attention loops and the badge from the stored values.
    void on_frame() override;
};
