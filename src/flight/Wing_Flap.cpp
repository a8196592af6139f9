/*
 * Swings both wings by one sine of game time, with opposite signs.
 */
#include "flight/Wing_Flap.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"

void Wing_Flap::on_frame() {
    const double t = eng::Engine::current()->time().frame_time();
    // Phase is in beats: at time 0, 0.25 gives sin(pi / 2) = 1, the full Angle.
    const float a = Angle * static_cast<float>(std::sin((t * Beat + Phase) * 2 * eng::kPi));
    if (Left_Wing) Left_Wing->set_local_euler({0, 0, -a});
    if (Right_Wing) Right_Wing->set_local_euler({0, 0, a});
}
