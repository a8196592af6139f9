/*
 * Keeps its own copy of the Euler angles and writes all three back every frame, replacing turns
 * made elsewhere.
 */
#include "flight/Rotate_Y_Rotation.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"

void Rotate_Y_Rotation::on_start() {
    angle = object().euler();
}

void Rotate_Y_Rotation::on_frame() {
    angle.y += static_cast<float>(eng::Engine::current()->time().delta()) * Speed;
    object().set_euler(angle);
}
