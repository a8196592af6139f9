// Marks the computer kite the player should fight next (Fight_Target): a bracket
// around it with its distance from the player's kite in metres (scene units x 5, as
// the line read-out counts), or, while it is off screen, an arrow at the screen's
// edge pointing the way to it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {
class Object;
class Text;
}  // namespace eng
class AI_FlyingKite;

class Target_Marker : public eng::Behaviour {
  public:
    // Canvas units kept clear of the screen's edge by the edge arrow.
    static constexpr float kEdgeMargin = 90;

    // --- scene references (UI) ---
    eng::Object* Bracket = nullptr;       // around the target kite
    eng::Text* Distance_TXT = nullptr;    // under the bracket
    eng::Object* Edge_Arrow = nullptr;    // at the screen's edge while the target is off screen
    eng::Object* Edge_Pointer = nullptr;  // its arrow, turned toward the target
    eng::Text* Edge_TXT = nullptr;        // the distance beside the edge arrow

    // --- read-outs of the last frame ---
    AI_FlyingKite* target = nullptr;
    int metres = 0;

    // The distance text: "58 M".
    static std::string Metres_Text(int metres);

    void on_late_frame() override;
};
