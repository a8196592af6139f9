// The play scene as the game runs it, for benchmarks: the engine with its systems,
// the scenes registered, "PlayArea" loaded and flown for a while.
#pragma once

#include <memory>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_registry.h"

struct BenchScene {
    eng::MemoryPrefStore store;
    std::unique_ptr<eng::Engine> engine;
    eng::RenderSystem* render = nullptr;
    eng::UiSystem* ui = nullptr;

    // `draw`: whether the 3D and UI passes run every frame (the windowed game) or not
    // (headless runs, which draw only for screenshots). `in_play`: the player has closed
    // the first-play lesson and the level's objective dialog, as in the rest of a game;
    // otherwise both are still open over the play scene, as on a first level's first frames.
    // `lesson_done`: in play, the fight lesson's card that follows them is closed too, so
    // nothing but the HUD lies over the city.
    explicit BenchScene(bool draw, bool in_play = false, bool lesson_done = false) {
        eng::set_prefs(&store);
        engine = std::make_unique<eng::Engine>();
        engine->rng().seed(7);
        engine->add_system<eng::Input>();
        if (draw) render = &engine->add_system<eng::RenderSystem>();
        ui = &engine->add_system<eng::UiSystem>();
        if (draw) ui->set_draw_list(&render->draw_list());
        engine->add_system<eng::PhysicsWorld>();
        register_scenes(*engine);
        engine->load_scene_now("PlayArea");
        // The dialogs open as the scene starts, on its first frames.
        engine->frames(2);
        if (in_play) {
            for (const char* button : {"BT_Tutorial_OK", "BT_Info_Dialog_OK"})
                if (eng::Object* o = engine->find(button)) eng::press_button(*o);
        }
        engine->frames(118);  // the kite is out on its line
        if (in_play && lesson_done) {
            // Its three steps, one press each; the last closes the card.
            for (int step = 0; step < 3; ++step)
                if (eng::Object* o = engine->find("BT_Next_Step")) eng::press_button(*o);
            engine->frames(2);
        }
    }
    ~BenchScene() {
        engine.reset();
        eng::set_prefs(nullptr);
    }
};
