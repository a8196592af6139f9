// A game of the app's own scenes over a save in memory: the engine with input, UI and
// physics, the scenes registered, the stored whole numbers a test gives written, and one
// scene loaded. The shared play state is reset before and after.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_registry.h"
#include "state/PlayState.h"

struct SceneGame {
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;

    SceneGame(const std::string& scene, std::initializer_list<std::pair<const char*, int>> ints,
              uint64_t seed = 3) {
        Reset_Shared_Play_State();
        engine.rng().seed(seed);
        engine.add_system<eng::Input>();
        engine.add_system<eng::UiSystem>();
        engine.add_system<eng::PhysicsWorld>();
        register_scenes(engine);
        for (const auto& [key, value] : ints) store.set_int(key, value);
        engine.load_scene_now(scene);
    }
    ~SceneGame() { Reset_Shared_Play_State(); }
    SceneGame(const SceneGame&) = delete;
    SceneGame& operator=(const SceneGame&) = delete;
};
