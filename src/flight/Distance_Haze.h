// Depth in the sky: every computer kite and its string fade toward the sky's haze and
// the string thins the farther they are from the camera, so of two lines crossing on
// the screen the paler one is the farther. The player's own kite and line are never
// touched and stay crisp. The fade itself is the drawing camera's haze; this marks
// which renderers take it and gives the haze the colour of the sky chosen at start.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {
class Camera;
class Object;
}  // namespace eng
class AI_FlyingKite;
class RotateSky;

class Distance_Haze : public eng::Behaviour {
  public:
    // --- scene references ---
    eng::Camera* Lens = nullptr;  // the camera whose haze this colours
    RotateSky* Sky = nullptr;     // the sky whose choice gives the colour
    // The haze colour of each of the sky's choices, in the same order.
    std::vector<eng::Color> Sky_Haze;

    // Marks the kite's line and every mesh of the kite (sail, tail, tassels) as hazed.
    static void Haze_Kite(AI_FlyingKite& kite);

    void on_late_frame() override;
};
