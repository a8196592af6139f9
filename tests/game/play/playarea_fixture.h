// A play scene for the controller tests: the sound manager, the Playarea, the
// player's camera with its line and kite, the flight HUD and every dialog, but no
// scenery and no computer kites, so that nothing fights unless a test says so.
// "Loading" and "HomeScreen" are empty scenes, so that navigation shows up as the
// active scene. Frames are 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "play/AllButtons.h"
#include "play/Playarea.h"
#include "scenes/kite_template.h"
#include "scenes/play_build.h"
#include "scenes/play_dialogs.h"
#include "scenes/play_hud.h"
#include "scenes/sound_object.h"
#include "state/PlayState.h"
#include "state/PrefKeys.h"

inline void Build_Test_Play(eng::Scene& s) {
    build_sound_object(s);
    // The sound object moves to the persistent scene while this one wakes, and the
    // engine's wake pass then steps over the root after it; an empty one takes that place.
    s.create("After_SOUND");
    PlayBuild b{s};
    b.play = &s.create("Playarea").add<Playarea>();
    eng::Object& cam = s.create("Player_Camera");
    cam.set_position({0, 0, -8});
    auto& pc = cam.add<Player_Camera>();
    b.camera = &pc;
    eng::Object& hand = s.create("LinePoint1", &cam);
    hand.set_local_position({0.44f, -0.36f, 1.3f});
    hand.add<eng::BoxCollider>().set_trigger(true);
    eng::Object& kite = build_player_kite(s, nullptr, art::KiteDesign{});
    pc.LinePoint1 = &hand;
    pc.LinePoint2 = kite.find_child("LinePoint2");
    pc.LookObj = &kite;
    build_play_hud(b, pc, *kite.get<FlyingKite>());
    build_play_dialogs(b);
}

class PlayareaTest : public testing::Test {
  protected:
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    eng::Input* input = nullptr;

    void SetUp() override {
        Reset_Shared_Play_State();
        input = &engine.add_system<eng::Input>();
        engine.add_system<eng::UiSystem>();
        engine.add_system<eng::PhysicsWorld>();
        engine.register_scene("Test_Play", Build_Test_Play);
        engine.register_scene("Loading", [](eng::Scene&) {});
        engine.register_scene("HomeScreen", [](eng::Scene&) {});
        // A player who has been through the home screen: sound, music and volumes set.
        store.set_float(keys::SOUND_VOLUME, 0.5f);
        store.set_float(keys::MUSIC_VOLUME, 0.5f);
        store.set_float(keys::TAP_SOUND_VOLUME, 0.5f);
        store.set_int(keys::FirstTime_Tutorial_Open, 100);
        store.set_int(keys::TOTAL_COIN, 500);
        store.set_int(keys::LVL_COMPLETED, 1);
    }

    void TearDown() override { Reset_Shared_Play_State(); }

    // Starts a level-mode game of level `lvl`, stopping under its objective dialog.
    void start_level(int lvl) {
        store.set_int(keys::MODE_SELECT, 2);
        store.set_int(keys::LVL_NO, lvl);
        load();
        seconds(0.2);  // the level target is set 0.1 s in
    }
    // Starts a quick-mode game.
    void start_quick() {
        store.set_int(keys::MODE_SELECT, 1);
        load();
        frames(1);
    }
    // Starts a game of the AI room.
    void start_ai_room() {
        store.set_int(keys::MODE_SELECT, 1);
        store.set_int(keys::OFFLINE_ROOM_JOIN, 1);
        load();
        frames(1);
    }
    void load() {
        engine.load_scene_now("Test_Play");
        ASSERT_NE(Playarea::Instance, nullptr);
    }

    Playarea& play() { return *Playarea::Instance; }
    void frames(int n) { engine.frames(n); }
    void seconds(double s) { engine.frames(static_cast<int>(std::lround(s * 60))); }

    eng::Object* find(const std::string& name) { return engine.find(name); }
    bool active(const std::string& name) {
        eng::Object* o = engine.active_scene().find_any(name);
        return o && o->active_in_hierarchy();
    }
    // Clicks the button on the named active object; fails the test when it cannot.
    void press(const std::string& name) {
        eng::Object* o = find(name);
        ASSERT_NE(o, nullptr) << name << " is not active";
        ASSERT_EQ(eng::press_button(*o), "") << name;
    }
    std::string scene() { return engine.active_scene().name(); }

    // The fight's verdicts, as the cut resolution writes them.
    void lose_fight() {
        Playarea::CHK_GameOver = 1;
        Player_Camera::Health = 0;
        FlyingKite::KitePatch = 1;
    }
    void cut_kite() { Player_Camera::TotalKite_Cutting += 1; }
};
