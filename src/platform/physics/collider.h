// The base of every collider (`BoxCollider` is the one shape); the physics world
// finds them by walking the scenes, so a collider needs no registration.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace eng {

class RigidBody;

class Collider : public Component {
  public:
    // Whether this collider only reports enter/exit and never blocks anything.
    bool is_trigger() const { return trigger_; }
    // Makes it a trigger or a solid; a pair already in contact starts over as the new kind.
    void set_trigger(bool on) { trigger_ = on; }
    // The rigid body on this object or its nearest parent; null for a static collider.
    RigidBody* attached_body() const;
    // Unique for the life of the process; contacts are remembered by it, not by address.
    std::uint64_t serial() const { return serial_; }

  protected:
    // Only concrete shapes are attached to objects.
    Collider();

  private:
    bool trigger_ = false;
    std::uint64_t serial_;  // given at construction, never reused
};

}  // namespace eng
