// The sway of a kite on its line: a sine about the angle it rested at, on scaled time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/sway_tween.h"

using namespace eng;

namespace {

// The object's z angle in (-180, 180].
float z_of(const Object& o) {
    float z = o.local_euler().z;
    return z > 180 ? z - 360 : z;
}

struct SwayScene : testing::Test {
    Engine engine;
    Object& kite = engine.create("Home_Sky_Kite_1");
    SwayTween* sway = nullptr;
    void SetUp() override {
        kite.set_local_euler({0, 0, 20});  // it leans at rest
        sway = &kite.add<SwayTween>(6, 2);
    }
};

TEST_F(SwayScene, SwingsEitherSideOfItsRestAngleOncePerPeriod) {
    struct Step {
        int frames;  // more frames of 1/60 s
        float z;     // expected angle
    };
    const std::vector<Step> steps = {
        {1, 20.0f + 6 * std::sin(2 * kPi / 120)},  // the first frame: barely off rest
        {29, 26},                                  // 0.5 s: a quarter, the far side
        {30, 20},                                  // 1 s: back through rest
        {30, 14},                                  // 1.5 s: the near side
        {30, 20},                                  // 2 s: one whole swing
        {30, 26},                                  // and on again
    };
    for (const Step& s : steps) {
        engine.frames(s.frames);
        EXPECT_NEAR(z_of(kite), s.z, 0.05f);
        EXPECT_NEAR(sway->current_offset(), s.z - 20, 0.05f);
    }
}

TEST_F(SwayScene, FrozenTimeHoldsIt) {
    engine.frames(15);
    const float held = z_of(kite);
    EXPECT_GT(held, 20.5f);
    engine.time().set_time_scale(0);
    engine.frames(30);
    EXPECT_EQ(z_of(kite), held);
}

TEST(SwayTween, HalfAPeriodOutOfStepItIsAlwaysOnTheOtherSide) {
    Engine engine;
    Object& a = engine.create("Home_Sky_Kite_1");
    Object& b = engine.create("Home_Sky_Kite_2");
    auto& sa = a.add<SwayTween>(5, 3);
    auto& sb = b.add<SwayTween>(5, 3, 0.5f);
    float widest = 0;
    for (int i = 0; i < 8; ++i) {
        engine.frames(11);
        EXPECT_NEAR(sb.current_offset(), -sa.current_offset(), 1e-3f);
        EXPECT_NEAR(z_of(b), -z_of(a), 1e-2f);
        widest = std::max(widest, std::fabs(sa.current_offset()));
    }
    EXPECT_GT(widest, 4.0f) << "they really swung";
}

}  // namespace
