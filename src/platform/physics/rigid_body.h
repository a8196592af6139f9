// A body the physics world moves: dynamic bodies fall and are pushed out of solid
// colliders; kinematic ones are moved by game code and push dynamic bodies aside.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class RigidBody : public Component {
  public:
    // World gravity, scene units per second squared.
    static constexpr Vec3 kGravity{0, -9.81f, 0};

    // Whether game code moves this body (the world neither integrates nor pushes it).
    bool kinematic() const { return kinematic_; }
    // Switching to kinematic discards the velocity, so on-then-off stops the body.
    void set_kinematic(bool on);
    // Whether gravity accelerates the body while it is dynamic.
    bool use_gravity() const { return use_gravity_; }
    // Turns gravity on or off; the current velocity is kept.
    void set_use_gravity(bool on) { use_gravity_ = on; }
    // World velocity, scene units per second (kept but unused while kinematic).
    Vec3 velocity() const { return velocity_; }
    // Sets the world velocity.
    void set_velocity(Vec3 v) { velocity_ = v; }
    // Kinematic on, then off: the body ends dynamic and at rest.
    void stop();

  private:
    bool kinematic_ = false;
    bool use_gravity_ = true;
    Vec3 velocity_{};
};

}  // namespace eng
