/*
 * Button handlers set a flag and make the rigid body kinematic, and the frame step reads the flags
 * and turns the object.
 */
#include "flight/Rotation_Kite.h"

#include "platform/core/object.h"
#include "platform/physics/rigid_body.h"

namespace {
void set_kinematic(eng::Object& o, bool on) {
    if (auto* rb = o.get<eng::RigidBody>()) rb->set_kinematic(on);
}
}  // namespace

void Rotation_Kite::Rotate_Left() {
    set_kinematic(object(), true);
    LFT_Click = true;
}
void Rotation_Kite::Rotate_Left_STOP() {
    set_kinematic(object(), false);
    LFT_Click = false;
}
void Rotation_Kite::Rotate_Right() {
    set_kinematic(object(), true);
    RIT_Click = true;
}
void Rotation_Kite::Rotate_Right_STOP() {
    set_kinematic(object(), false);
    RIT_Click = false;
}

void Rotation_Kite::on_frame() {
    // Left wins while both flags are set. The step is per frame, so 60 frames a second turn 240
    // degrees.
    if (LFT_Click) {
        object().rotate_local({0, 0, kTurnPerFrame});
    } else if (RIT_Click) {
        object().rotate_local({0, 0, -kTurnPerFrame});
    }
}
