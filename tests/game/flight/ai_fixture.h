// A minimal scene for the computer-kite and fight tests: the sound manager, the
// player's camera with its spark object, one computer kite built by hand (its
// instance root, the kite with its rigid body, the line's two points, the trigger box
// and its fight detector) and a stand-in for the player's kite: a collider tagged
// "Player". Frames of 0.02 s run one physics step each; the computer kite stands
// still unless a test moves it (its line points are placed by the test).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "flight/AI_FlyingKite.h"
#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "flight/kite_cut_detection.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/memory_pref_store.h"
#include "play/Playarea.h"
#include "presentation/Sound_Manager.h"
#include "state/PlayState.h"

class AiKiteTest : public testing::Test {
  protected:
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    eng::Object* cam = nullptr;
    Player_Camera* pc = nullptr;
    eng::Object* spark = nullptr;
    eng::Object* root = nullptr;
    eng::Object* kite = nullptr;
    AI_FlyingKite* ai = nullptr;
    eng::RigidBody* body = nullptr;
    eng::Object* start = nullptr;
    eng::Object* end = nullptr;
    kite_cut_detection* detector = nullptr;
    eng::Object* player = nullptr;
    eng::BoxCollider* player_box = nullptr;

    void SetUp() override {
        Reset_Shared_Play_State();
        engine.add_system<eng::Input>();
        engine.add_system<eng::PhysicsWorld>();
        engine.create("SOUND").add<Sound_Manager>();
        cam = &engine.create("Player_Camera");
        pc = &cam->add<Player_Camera>();
        spark = &engine.create("SparkParticle");
        spark->set_active(false);
        pc->SparkParticle = spark;
        Prepare();
        Build_Kite();
        step();  // start hooks run
    }

    void TearDown() override { Reset_Shared_Play_State(); }

    // Stored keys a test needs before the kite starts.
    virtual void Prepare() {}

    // The computer kite: line from (0, 0, 0) to the kite, which starts 10 units out.
    void Build_Kite() {
        root = &engine.create("AI_Kite_Root");
        start = &engine.create("LinePoint1", root);
        start->add<eng::BoxCollider>().set_trigger(true);
        kite = &engine.create("AI_Kite", root);
        kite->set_position({0, 0, 10});
        body = &kite->add<eng::RigidBody>();
        body->set_use_gravity(false);
        ai = &kite->add<AI_FlyingKite>();
        end = &engine.create("LinePoint2", kite);
        ai->LinePoint1 = start;
        ai->LinePoint2 = end;
        detector = &start->add<kite_cut_detection>();
        detector->AI_Kite = ai;
        player = &engine.create("Kite");
        player->set_tag("Player");
        player->set_position({50, 50, 50});  // far from the line until a test moves it
        player_box = &player->add<eng::BoxCollider>();
        player_box->set_size({0.9f, 0.9f, 0.1f});
    }

    // One frame of exactly one physics step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(eng::GameTime::kFixedStep);
    }
    void seconds(double s) { step(static_cast<int>(s / eng::GameTime::kFixedStep + 0.5)); }
    double now() { return engine.time().frame_time(); }

    // The player's kite touches the computer kite's line: a fight starts (when allowed).
    void touch_line() { detector->on_trigger_enter(*player_box); }

    // The player's Health now and after each of the next three 0.5 s steps.
    std::vector<float> health_steps() {
        std::vector<float> out{Player_Camera::Health};
        for (int i = 0; i < 3; ++i) {
            seconds(0.5);
            out.push_back(Player_Camera::Health);
        }
        return out;
    }
};
