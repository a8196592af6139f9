// The base of everything attached to an object. Hooks are called by the engine
// in the order written down in engine.cpp; a component that needs none of them
// (a collider, a text) simply does not override them.
#pragma once

#include <string>

#include "platform/core/type_cache.h"

namespace eng {

class Object;
class Collider;
struct Collision;
class Engine;

class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object this component is attached to.
    Object& object() const { return *object_; }
    // Whether the component itself is switched on (its object may still be inactive).
    bool enabled() const { return enabled_; }
    // Switches the component; enabled/disabled hooks follow when its object is active.
    void set_enabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool active_and_enabled() const;
    // This component as a T (a base or a side interface), or null: dynamic_cast, with the
    // answer remembered per concrete type so that hot loops pay for it once.
    template <class T>
    T* as() {
        // The record is looked up on first use, when the component is fully built.
        if (!type_record_) type_record_ = type_cache::record_for(typeid(*this));
        return type_cache::cast<T>(this, type_record_);
    }
    template <class T>
    const T* as() const {
        return const_cast<Component*>(this)->as<T>();
    }

    // --- hooks ---
    // Once, when the object is first active in a live scene.
    virtual void on_created() {}
    // Every time the component becomes active and enabled.
    virtual void on_enabled() {}
    // Every time it stops being active and enabled (also before destruction).
    virtual void on_disabled() {}
    // Once, before the first step or frame hook.
    virtual void on_start() {}
    // Each fixed physics step (0.02 s of scaled time, 0..n per frame).
    virtual void on_step() {}
    // Each frame.
    virtual void on_frame() {}
    // Each frame, after every frame hook and resumed sequence.
    virtual void on_late_frame() {}
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}
    virtual void on_collision_enter(const Collision& /*c*/) {}
    virtual void on_app_paused() {}
    virtual void on_app_resumed() {}
    virtual void on_app_quit() {}
    // Once, when the destruction requested earlier is carried out at the end of a frame.
    virtual void on_destroyed() {}

  private:
    friend class Object;
    friend class Engine;
    friend class ComponentIndex;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // on_created has run
    bool started_ = false;  // on_start has run
    bool live_on_ = false;  // on_enabled ran last (not on_disabled)
    bool destroyed_ = false;
    bool destroy_requested_ = false;
    // Which of the index's typed lists this component belongs to (bit per list), and how
    // many of those lists have been asked about so far.
    unsigned index_types_ = 0;
    unsigned index_types_known_ = 0;
    type_cache::Record* type_record_ = nullptr;
};

// Game behaviours are components with hooks; the alias keeps game code readable.
using Behaviour = Component;

}  // namespace eng
