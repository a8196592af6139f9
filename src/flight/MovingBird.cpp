/*
 * Captures the start position once, then writes an absolute position from it at each step, so the
 * starting height is replaced and rounding never accumulates.
 */
#include "flight/MovingBird.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"

void MovingBird::on_start() {
    tempPosition = object().position();
}

void MovingBird::on_step() {
    const double t = eng::Engine::current()->time().real_time();
    object().set_position({tempPosition.x,
                           amplitude * static_cast<float>(std::sin(t * verticalSpeed)),
                           tempPosition.z});
}
