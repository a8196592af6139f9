// The physics system. Once per fixed step, after every step hook, it moves the
// dynamic bodies, pushes them out of solid static and kinematic colliders, and
// reports contacts that began or ended. Colliders come from the engine's list of
// active and enabled colliders and are read on their current poses, so game code may
// move any collider by its transform.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"

namespace eng {

class PhysicsWorld : public System {
  public:
    // Two solids closer than this count as touching. A body resting on the ground is
    // pushed back to zero gap every step; without the skin it would leave and re-enter
    // contact each step and report a new collision every time.
    static constexpr float kContactSkin = 1e-3f;
    // Push-out passes per body and step; enough for a body wedged between a few boxes.
    static constexpr int kResolvePasses = 4;

    // Integration, push-out, then contact events (see physics_world.cpp for the order).
    void physics_step(Engine& engine) override;

    // Whether the two boxes overlap on their owners' current poses (pure geometry:
    // activity and trigger flags are not looked at). Touching faces do not overlap.
    static bool overlap(const BoxCollider& a, const BoxCollider& b);
    // Separating-axis test over the 15 axes of two oriented boxes; a box with a zero
    // extent overlaps nothing. On overlap, `mtv` gets the shortest move of `a` out of `b`.
    static bool overlap(const BoxCollider::Obb& a, const BoxCollider::Obb& b, Vec3* mtv = nullptr);
    // Whether the boxes overlap or are less than `gap` apart. `normal` gets the unit axis
    // of least penetration pointing from `b` toward `a`, `depth` the penetration along it
    // (negative while apart).
    static bool within(const BoxCollider::Obb& a, const BoxCollider::Obb& b, float gap,
                       Vec3* normal = nullptr, float* depth = nullptr);

    // Whether the pair was in contact (trigger overlap or solid touch) after the last step.
    bool in_contact(const Collider& a, const Collider& b) const;

  private:
    // A pair of collider serials, smaller first.
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    // The key of a pair, the same whichever side comes first.
    static PairKey key(const Collider& a, const Collider& b);

    // Pairs in contact after the last step, and whether each is a trigger contact.
    std::map<PairKey, bool> contacts_;
};

}  // namespace eng
