/*
 * Flips the direction flag once a second in an endless sequence, while the frame step turns the
 * object by that flag.
 */
#include "flight/Rotation_Kite_Loop.h"

#include "platform/core/object.h"

void Rotation_Kite_Loop::on_start() {
    eng::start_sequence(*this, Swing());
}

void Rotation_Kite_Loop::on_frame() {
    object().rotate_local({0, 0, left_Rotate ? kSwingPerFrame : -kSwingPerFrame});
}

eng::Task Rotation_Kite_Loop::Swing() {
    for (;;) {
        co_await eng::wait(1.0);
        left_Rotate = false;
        co_await eng::wait(1.0);
        left_Rotate = true;
    }
}
