#include "presentation/Sound_Manager.h"

#include "platform/core/engine.h"

Sound_Manager* Sound_Manager::instance = nullptr;

void Sound_Manager::on_created() {
    eng::Engine* e = eng::Engine::current();
    if (instance && instance != this) {
        if (e) e->destroy(object());
        return;
    }
    instance = this;
    if (e) e->keep_on_load(object().root());
}

void Sound_Manager::on_destroyed() {
    if (instance == this) instance = nullptr;
}
