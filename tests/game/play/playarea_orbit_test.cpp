// The result camera: it eases in behind the kite and keeps the kite's yaw.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "play/OrbitAroundCamera.h"

namespace {

struct Orbit {
    eng::Engine engine;
    eng::Object* kite = nullptr;
    eng::Object* cam = nullptr;
    OrbitAroundCamera* orbit = nullptr;
    Orbit() {
        engine.register_scene("Orbit", [this](eng::Scene& s) {
            kite = &s.create("Kite");
            kite->set_tag("Player");
            kite->set_position({2, 10, 30});
            kite->set_euler({0, 90, 0});
            cam = &s.create("Gameover_Camera_Obj");
            cam->set_position({2, 10, 20});
            orbit = &cam->add<OrbitAroundCamera>();
        });
        engine.load_scene_now("Orbit");
    }
};

}  // namespace

TEST(OrbitAroundCamera, FindsThePlayersKiteAndStartsFromWhereItStands) {
    Orbit o;
    EXPECT_EQ(o.orbit->target, nullptr);
    o.engine.frames(1);
    EXPECT_EQ(o.orbit->target, o.kite);
    // Without a target at its start it keeps its constructed distance.
    EXPECT_NEAR(o.orbit->distance, 7 + (4 - 7) * 0.8f / 60, 1e-4);
}

TEST(OrbitAroundCamera, StandsBehindTheKiteAlongItsYawAndLooksAtIt) {
    Orbit o;
    o.orbit->target = o.kite;
    o.engine.frames(1);
    EXPECT_NEAR(o.orbit->x, 90, 1e-3);
    const eng::Vec3 from_kite = o.cam->position() - o.kite->position();
    // Yaw 90 turns "behind" (-z) to -x.
    EXPECT_NEAR(from_kite.x, -o.orbit->distance, 1e-3);
    EXPECT_NEAR(from_kite.y, o.orbit->height, 1e-3);
    EXPECT_NEAR(from_kite.z, 0, 1e-3);
    const eng::Vec3 dir = (o.kite->position() - o.cam->position()).normalized();
    EXPECT_NEAR(eng::dot(o.cam->forward(), dir), 1, 1e-4);
}

TEST(OrbitAroundCamera, EasesInTowardsFourBehindAndLevel) {
    Orbit o;
    o.orbit->target = o.kite;
    o.engine.frames(1);
    const float start = 10;  // the camera stood 10 units from the kite when it started
    EXPECT_NEAR(o.orbit->distance, start + (4 - start) * 0.8f / 60, 1e-3);
    o.orbit->LVL_Complete_Cam_Value();
    EXPECT_FLOAT_EQ(o.orbit->distance, 8);
    EXPECT_FLOAT_EQ(o.orbit->height, 5);
    o.engine.frames(600);
    EXPECT_NEAR(o.orbit->distance, 4, 0.01);
    EXPECT_NEAR(o.orbit->height, 0, 0.01);
}
