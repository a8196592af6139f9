#include "flight/Camera_Shake.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/device/vibration.h"

void Camera_Shake::on_late_frame() {
    const float k = eng::vibration_shake() * Strength;
    const double t = eng::Engine::current()->time().real_time();
    // Two unrelated frequencies, so the tremble never looks like a swing.
    object().set_local_euler({k * static_cast<float>(std::sin(t * 71.0)),
                              k * static_cast<float>(std::sin(t * 53.0 + 1.3)), 0});
}
