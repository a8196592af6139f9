/*
 * Switches a component on or off and runs the hooks that follow, handing the waking side to the
 * current engine.
 */
#include "platform/core/component.h"

#include "platform/core/component_index.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace eng {

bool Component::active_and_enabled() const {
    return enabled_ && !destroyed_ && object_ && object_->active_in_hierarchy();
}

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    ComponentIndex::note_change();
    // Outside a live, finished scene only the flag changes; the engine's wake pass reads it when
    // the scene is activated.
    if (!object_ || !object_->scene() || !object_->scene()->live() || object_->scene()->building())
        return;
    if (!object_->active_in_hierarchy()) return;
    Engine* e = Engine::current();
    if (!e) return;
    if (on) {
        e->wake_component(*this);
    } else if (live_on_) {
        // Switching a component off does not stop its sequences; deactivating its object does.
        live_on_ = false;
        // Noted before the hook, so a hook that reads the index no longer finds this component.
        ComponentIndex::note_change();
        on_disabled();
    }
}

}  // namespace eng
