// The countdown on a free-coin button: "MM:SS" of the cool-down its object's
// name selects ("FreeCoin_TIMER_TXT1" .. "FreeCoin_TIMER_TXT3"), empty when the
// button is available.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"

class Enable_Time_Lbl : public eng::Behaviour {
  public:
    // Whole minutes and the seconds past them of the last reading.
    float minutes = 0.0f;
    float seconds = 0.0f;
    // Seconds left on the selected timer (0 for a label of another name).
    float secTimer = 0.0f;

    // The stored timer a label of this name shows, or nullptr for any other name.
    static const char* Timer_Key(std::string_view label_name);
    // "MM:SS" of `seconds_left` rounded to the second; "" when nothing is left.
    static std::string Format(float seconds_left);

    // Reads the timer and writes the text on this object.
    void on_frame() override;
};
