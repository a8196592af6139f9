/*
 * A timed loop flips the target between the two ends while the frame update eases local x toward
 * whichever is current.
 */
#include "flight/MoveObject.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/object.h"

void MoveObject::on_enabled() {
    restart_loop();
}

void MoveObject::on_start() {
    st = object().local_position().x;
    // Left wins if both flags are set: from 100 with Distance 20 the far end is 120.
    if (Left) {
        end = st + Distance;
    } else if (right) {
        end = st - Distance;
    }
    restart_loop();
}

// One loop at a time: enabling and starting in the same frame would run two in step.
void MoveObject::restart_loop() {
    if (loop_) eng::stop_sequence(loop_);
    loop_ = eng::start_sequence(*this, Switch_Loop());
}

eng::Task MoveObject::Switch_Loop() {
    for (;;) {
        // Each restart heads for the far end first.
        Move = false;
        co_await eng::wait(delay_Time);
        Move = true;
        co_await eng::wait(delay_Time);
    }
}

void MoveObject::on_frame() {
    const float f =
        std::clamp(static_cast<float>(eng::Engine::current()->time().delta()) * Speed, 0.0f, 1.0f);
    // The clamp prevents overshoot: at Speed 5 a 0.3 s frame gives 1.5, cut to 1, landing exactly
    // on the target.
    eng::Vec3 p = object().local_position();
    const float target = Move ? st : end;
    p.x += (target - p.x) * f;
    object().set_local_position(p);
}
