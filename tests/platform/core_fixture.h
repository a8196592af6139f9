// Components the engine-core tests share.
#pragma once

#include "platform/core/engine.h"

namespace eng::test {

// The sound-manager pattern: the first instance moves its tree to the persistent
// scene and stays; later copies destroy their own object when created.
struct FirstInstanceKeeper : Component {
    static inline FirstInstanceKeeper* instance = nullptr;
    void on_created() override {
        if (instance && instance != this) {
            Engine::current()->destroy(object());
            return;
        }
        instance = this;
        Engine::current()->keep_on_load(object().root());
    }
    void on_destroyed() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace eng::test
