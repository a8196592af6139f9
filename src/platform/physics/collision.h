// What a collision-enter hook learns about the contact, seen from the receiver.
#pragma once

#include "platform/core/math.h"

namespace eng {

class Collider;
class Object;
class RigidBody;

struct Collision {
    Collider* collider = nullptr;     // the other collider
    Object* other = nullptr;          // the other collider's object
    RigidBody* other_body = nullptr;  // the other collider's body; null when it is static
    Vec3 normal;                      // unit contact normal, pointing from the other toward us
};

}  // namespace eng
