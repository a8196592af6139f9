/*
 * Turns the object each frame, with Left winning when both flags are set.
 */
#include "flight/Spin_Animator.h"

#include "platform/core/object.h"

void Spin_Animator::on_frame() {
    if (Left) {
        object().rotate_local(axis_ * speed);
    } else if (Right) {
        object().rotate_local(axis_ * -speed);
    }
}
