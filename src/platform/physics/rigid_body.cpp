#include "platform/physics/rigid_body.h"

namespace eng {

void RigidBody::set_kinematic(bool on) {
    // Cleared even when it already was kinematic, so stop() always ends at rest.
    if (on) velocity_ = Vec3::zero();
    kinematic_ = on;
}

void RigidBody::stop() {
    // Written as the toggle on purpose: game code stops bodies this way and relies
    // on the body being dynamic afterwards, even if it was kinematic before.
    set_kinematic(true);
    set_kinematic(false);
}

}  // namespace eng
