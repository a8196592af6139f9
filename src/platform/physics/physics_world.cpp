#include "platform/physics/physics_world.h"

#include <algorithm>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"

namespace eng {

namespace {

// One collider taking part in this step.
struct Entry {
    BoxCollider* collider;
    RigidBody* body;  // attached body, null for a static collider
    bool dynamic;     // moved and pushed by the world
    BoxCollider::Obb box;
    float radius;  // bounding sphere around the box, for the cheap reject
};

// A pair found in contact this step; `a` comes first in walk order.
struct Found {
    BoxCollider* a;
    BoxCollider* b;
    bool trigger;
    Vec3 normal;  // from b toward a (solid pairs only)
};

// A disabled body stays where it is, like a kinematic one.
bool is_dynamic(const RigidBody* b) {
    return b && !b->kinematic() && b->active_and_enabled();
}

void refresh(Entry& e) {
    e.box = e.collider->world_box();
    e.radius = e.box.half.length();
}

// The engine's index lists the active and enabled colliders and bodies in tree
// order (active scene, then persistent), the order contacts are reported in.
void gather(Engine& engine, std::vector<Entry>& colliders, std::vector<RigidBody*>& bodies) {
    ComponentIndex& index = engine.index();
    for (BoxCollider* box : index.of_type<BoxCollider>()) {
        RigidBody* body = box->attached_body();
        colliders.push_back({box, body, is_dynamic(body), {}, 0});
    }
    const auto& live_bodies = index.of_type<RigidBody>();
    bodies.insert(bodies.end(), live_bodies.begin(), live_bodies.end());
}

void integrate(const std::vector<RigidBody*>& bodies, float dt) {
    for (RigidBody* rb : bodies) {
        if (rb->kinematic()) continue;
        Vec3 v = rb->velocity();
        if (rb->use_gravity()) v += RigidBody::kGravity * dt;
        rb->set_velocity(v);
        // A body at rest is not written back: the round trip through a parent's
        // transform would make it creep.
        if (v != Vec3::zero()) {
            Object& o = rb->object();
            o.set_position(o.position() + v * dt);
        }
    }
}

// Pushes each dynamic body out of the solid static and kinematic boxes it sinks into,
// and takes away the part of its velocity that points into them.
void resolve(const std::vector<RigidBody*>& bodies, std::vector<Entry>& colliders) {
    std::vector<const Entry*> obstacles;
    for (auto& e : colliders) {
        refresh(e);
        if (!e.collider->is_trigger() && !e.dynamic) obstacles.push_back(&e);
    }
    if (obstacles.empty()) return;
    for (RigidBody* rb : bodies) {
        if (!is_dynamic(rb)) continue;
        std::vector<Entry*> own;
        for (auto& e : colliders)
            if (e.body == rb && !e.collider->is_trigger()) own.push_back(&e);
        for (int pass = 0; pass < PhysicsWorld::kResolvePasses; ++pass) {
            bool moved = false;
            for (Entry* mine : own) {
                for (const Entry* other : obstacles) {
                    Vec3 mtv;
                    if (distance(mine->box.center, other->box.center) >
                        mine->radius + other->radius)
                        continue;
                    if (!PhysicsWorld::overlap(mine->box, other->box, &mtv)) continue;
                    rb->object().translate_world(mtv);
                    Vec3 n = mtv.normalized();
                    float into = dot(rb->velocity(), n);
                    if (into < 0) rb->set_velocity(rb->velocity() - n * into);
                    for (Entry* e : own) refresh(*e);
                    moved = true;
                }
            }
            if (!moved) break;
        }
    }
}

// Every pair in contact on the poses after push-out, in walk order.
std::vector<Found> find_contacts(std::vector<Entry>& colliders) {
    std::vector<Found> found;
    for (auto& e : colliders) refresh(e);
    for (size_t i = 0; i < colliders.size(); ++i) {
        const Entry& a = colliders[i];
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            const Entry& b = colliders[j];
            // The parts of one body never touch each other.
            if (a.body && a.body == b.body) continue;
            bool trigger = a.collider->is_trigger() || b.collider->is_trigger();
            // Solids at rest against each other (no dynamic body) report nothing.
            if (!trigger && !a.dynamic && !b.dynamic) continue;
            float gap = trigger ? 0.0f : PhysicsWorld::kContactSkin;
            if (distance(a.box.center, b.box.center) > a.radius + b.radius + gap) continue;
            Vec3 n;
            if (!PhysicsWorld::within(a.box, b.box, gap, &n)) continue;
            found.push_back({a.collider, b.collider, trigger, n});
        }
    }
    return found;
}

// Calls `fn` on every live component of the collider's object and, when the collider
// belongs to a body on a parent object, of that object too.
template <class Fn>
void deliver(Collider& self, Fn fn) {
    std::vector<Component*> to;
    auto add = [&to](Object& o) {
        for (auto& c : o.components()) to.push_back(c.get());
    };
    add(self.object());
    if (RigidBody* body = self.attached_body(); body && &body->object() != &self.object())
        add(body->object());
    // A hook earlier in this list may switch later ones off.
    for (Component* c : to)
        if (c->active_and_enabled()) fn(*c);
}

bool both_live(const Collider& a, const Collider& b) {
    return a.active_and_enabled() && b.active_and_enabled();
}

void deliver_trigger(Collider& a, Collider& b, bool enter) {
    // Re-checked before each side: the first side's hooks may deactivate the other.
    if (!both_live(a, b)) return;
    deliver(a, [&b, enter](Component& c) { enter ? c.on_trigger_enter(b) : c.on_trigger_exit(b); });
    if (!both_live(a, b)) return;
    deliver(b, [&a, enter](Component& c) { enter ? c.on_trigger_enter(a) : c.on_trigger_exit(a); });
}

Collision seen_from(Collider& other, Vec3 normal) {
    return {&other, &other.object(), other.attached_body(), normal};
}

void deliver_collision(Collider& a, Collider& b, Vec3 normal_toward_a) {
    if (!both_live(a, b)) return;
    Collision for_a = seen_from(b, normal_toward_a);
    deliver(a, [&for_a](Component& c) { c.on_collision_enter(for_a); });
    if (!both_live(a, b)) return;
    Collision for_b = seen_from(a, -normal_toward_a);
    deliver(b, [&for_b](Component& c) { c.on_collision_enter(for_b); });
}

}  // namespace

PhysicsWorld::PairKey PhysicsWorld::key(const Collider& a, const Collider& b) {
    return std::minmax(a.serial(), b.serial());
}

bool PhysicsWorld::in_contact(const Collider& a, const Collider& b) const {
    return contacts_.count(key(a, b)) > 0;
}

// One step, in this order: integrate, push out, find contacts on the final poses, then
// report what ended (trigger exits) before what began (trigger and collision enters).
// Hooks run last so that they see every body where this step put it.
void PhysicsWorld::physics_step(Engine& engine) {
    std::vector<Entry> colliders;
    std::vector<RigidBody*> bodies;
    gather(engine, colliders, bodies);

    integrate(bodies, static_cast<float>(GameTime::kFixedStep));
    resolve(bodies, colliders);
    std::vector<Found> found = find_contacts(colliders);

    std::map<PairKey, bool> now;
    for (const Found& f : found) now[key(*f.a, *f.b)] = f.trigger;

    // Colliders still taking part, by serial. A remembered pair whose collider is not
    // here (destroyed, deactivated, disabled, unloaded) ends without an exit event, and
    // its stored pointers are never touched again.
    std::map<std::uint64_t, Collider*> live;
    for (const Entry& e : colliders) live[e.collider->serial()] = e.collider;

    // Snapshot of the exits before any hook runs.
    std::vector<std::pair<Collider*, Collider*>> exits;
    for (const auto& [k, was_trigger] : contacts_) {
        if (!was_trigger) continue;
        auto it = now.find(k);
        if (it != now.end() && it->second) continue;  // still overlapping as a trigger pair
        auto a = live.find(k.first), b = live.find(k.second);
        if (a != live.end() && b != live.end()) exits.emplace_back(a->second, b->second);
    }
    std::vector<const Found*> enters;
    for (const Found& f : found) {
        auto it = contacts_.find(key(*f.a, *f.b));
        if (it == contacts_.end() || it->second != f.trigger) enters.push_back(&f);
    }
    contacts_ = std::move(now);

    for (auto& [a, b] : exits) deliver_trigger(*a, *b, false);
    for (const Found* f : enters) {
        if (!both_live(*f->a, *f->b)) {
            // It went away before its enter could be told: forget it, so that it
            // enters afresh if it comes back while still overlapping.
            contacts_.erase(key(*f->a, *f->b));
            continue;
        }
        if (f->trigger)
            deliver_trigger(*f->a, *f->b, true);
        else
            deliver_collision(*f->a, *f->b, f->normal);
    }
}

}  // namespace eng
