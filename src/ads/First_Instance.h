// The "first one wins" rule of the run-long ad behaviours: the first one created
// becomes the instance and survives every scene load; a copy that a later scene
// brings destroys its object at creation.
#pragma once

#include "platform/core/engine.h"

// Call from on_created. Returns whether `self` is (now) the run's instance.
template <class T>
bool Claim_First_Instance(T*& instance, T& self) {
    eng::Engine* e = eng::Engine::current();
    if (instance && instance != &self) {
        if (e) e->destroy(self.object());
        return false;
    }
    instance = &self;
    if (e) e->keep_on_load(self.object().root());
    return true;
}
