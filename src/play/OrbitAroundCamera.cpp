/*
 * Eases a camera's distance and height towards rest values in on_frame, then places it behind the
 * target in on_late_frame.
 */
#include "play/OrbitAroundCamera.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

void OrbitAroundCamera::LVL_Complete_Cam_Value() {
    distance = 8;
    height = 5;
}

void OrbitAroundCamera::on_start() {
    if (target) distance = eng::distance(object().position(), target->position());
}

void OrbitAroundCamera::on_frame() {
    eng::Engine* e = eng::Engine::current();
    if (!target && e) target = e->find_with_tag("Player");
    const float dt = e ? static_cast<float>(e->time().delta()) : 0;
    // A 0.05 s frame gives f = 0.04, moving distance from 8 to 7.84; the clamp stops a frame
    // longer than 1.25 s from overshooting.
    const float f = std::clamp(kEasing * dt, 0.0f, 1.0f);
    distance += (kRestDistance - distance) * f;
    height += (kRestHeight - height) * f;
}

void OrbitAroundCamera::on_late_frame() {
    if (!target) return;
    x = target->euler().y;
    // Only yaw is taken, so the target's pitch and roll do not swing the camera.
    const eng::Quat yaw = eng::Quat::euler(0, x, 0);
    const eng::Vec3 at = target->position();
    object().set_rotation(yaw);
    object().set_position(at + yaw * eng::Vec3{0, height, -distance});
    object().look_at(at);
}
