/*
 * Turns an object about z by a sine offset that is added to the angle captured in on_start(), so
 * frames accumulate no drift.
 */
#include "platform/render/sway_tween.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace eng {

void SwayTween::on_start() {
    rest_z_ = object().local_euler().z;
    pose();
}

void SwayTween::on_frame() {
    Engine* e = Engine::current();
    time_ += e ? e->time().delta() : 0.0;
    pose();
}

void SwayTween::pose() {
    // A period of zero or less freezes the swing at phase.
    const double cycles = period > 0 ? time_ / period + phase : phase;
    offset_ = degrees * static_cast<float>(std::sin(2 * kPi * std::fmod(cycles, 1.0)));
    Vec3 e = object().local_euler();
    object().set_local_euler({e.x, e.y, rest_z_ + offset_});
}

}  // namespace eng
