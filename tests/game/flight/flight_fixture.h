// A minimal play scene for the flight tests: the sound manager, a player camera
// with the joystick objects but no kite to look at (so it leaves `distance` to the
// test), and a kite with its rigid body. Frames of 0.02 s run one physics step each.
#pragma once

#include <gtest/gtest.h>

#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/memory_pref_store.h"
#include "play/Playarea.h"
#include "presentation/Sound_Manager.h"
#include "state/PlayState.h"

class FlightTest : public testing::Test {
  protected:
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    eng::Input* input = nullptr;
    eng::Object* sound = nullptr;
    eng::Object* cam = nullptr;
    Player_Camera* pc = nullptr;
    eng::Object* joystick = nullptr;
    eng::Object* m_joystic = nullptr;
    eng::Object* kite = nullptr;
    FlyingKite* fk = nullptr;
    eng::RigidBody* body = nullptr;

    void SetUp() override {
        Reset_Shared_Play_State();
        input = &engine.add_system<eng::Input>();
        engine.add_system<eng::PhysicsWorld>();
        sound = &engine.create("SOUND");
        sound->add<Sound_Manager>();
        cam = &engine.create("Player_Camera");
        cam->set_position({0, 0, -8});
        pc = &cam->add<Player_Camera>();
        joystick = &engine.create("Joystick_Indicator");
        m_joystic = &engine.create("M_Joystic");
        pc->joystick = joystick;
        pc->M_Joystic = m_joystic;
        kite = &engine.create("Kite");
        body = &kite->add<eng::RigidBody>();
        body->set_use_gravity(false);
        fk = &kite->add<FlyingKite>();
        step();  // start hooks run
    }

    void TearDown() override { Reset_Shared_Play_State(); }

    // One frame of exactly one physics step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(eng::GameTime::kFixedStep);
    }
    void seconds(double s) { step(static_cast<int>(s / eng::GameTime::kFixedStep + 0.5)); }
    double now() { return engine.time().frame_time(); }
};
