#include "platform/physics/collider.h"

#include "platform/core/object.h"
#include "platform/physics/rigid_body.h"

namespace eng {

namespace {
// Serials are never reused, so a new collider that lands at a destroyed one's
// address is never mistaken for it in the world's contact memory.
std::uint64_t g_next_serial = 1;
}  // namespace

Collider::Collider() : serial_(g_next_serial++) {}

RigidBody* Collider::attached_body() const {
    return object().get_in_parents<RigidBody>();
}

}  // namespace eng
