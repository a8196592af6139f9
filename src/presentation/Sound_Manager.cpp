#include "presentation/Sound_Manager.h"

#include "platform/core/engine.h"
#include "state/sound_cues.h"

Sound_Manager* Sound_Manager::instance = nullptr;

void Sound_Manager::on_created() {
    eng::Engine* e = eng::Engine::current();
    if (instance && instance != this) {
        // A later scene's copy: gone before any of its sources can wake and play.
        object().set_active(false);
        if (e) e->destroy(object());
        return;
    }
    instance = this;
    if (e) e->keep_on_load(object().root());
    // The router and the back key sit below this folder; they reach the manager through these.
    SoundCues::install(
        [] {
            if (Sound_Manager* sm = Find()) sm->BT_CLICK_Sound();
        },
        [] {
            if (Sound_Manager* sm = Find()) sm->BG_Play();
        });
}

Sound_Manager* Sound_Manager::Find() {
    if (instance) return instance;
    eng::Engine* e = eng::Engine::current();
    eng::Object* o = e ? e->find("SOUND") : nullptr;
    return o ? o->get<Sound_Manager>() : nullptr;
}

void Sound_Manager::on_destroyed() {
    if (instance == this) instance = nullptr;
}
