// The wind read-out: a speed that changes every 1 to 2.5 s to a random value between
// 2.5 and 5, shown as "3.47 KM/H", and an arrow that points left or right. The wind
// is only shown; it moves no kite.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace eng {
class Object;
}

class Wind_Script : public eng::Behaviour {
  public:
    float minChangeSpeed = 2.5f;
    float maxChangeSpeed = 5;
    // Seconds between changes, drawn anew each time.
    float minChangeTime = 1;
    float maxChangeTime = 2.5f;
    // The wind now.
    float changeSpeed = 0;
    // The arrow image; mirrored for a wind from the other side.
    eng::Object* Wind_Arrow = nullptr;

    // Draws a new speed and schedules the next change.
    void ChangeWind();
    // The read-out for a speed: two decimals and " KM/H".
    static std::string Wind_Text(float speed);

    void on_start() override;
    void on_frame() override;
};
