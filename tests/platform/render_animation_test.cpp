/*
 * Checks clip sampling, the Animation component that plays clips, and the PulseTween that swells
 * an object's scale. Sampling is tested directly as a function of time. The components are
 * attached to an object in a real Engine and advanced with engine.frames(), and the resulting
 * scale and position are read back from the object. The expected numbers assume frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/render/animation.h"
#include "platform/render/tween.h"

using namespace eng;

namespace {

AnimationKey key(float t, float s) {
    AnimationKey k;
    k.time = t;
    k.scale = {s, s, s};
    return k;
}
AnimationKey placed(float t, float s, Vec3 p) {
    AnimationKey k = key(t, s);
    k.has_position = true;
    k.position = p;
    return k;
}

// A tolerance of 0 demands exact equality.
void expect_vec(Vec3 got, Vec3 want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// A pop: up to 2 at 0.5 s and settling at 1.5 at 1 s, moving up on the way.
AnimationClip pop() {
    AnimationClip c;
    // The first key has no position, so the position track starts at 0.5 s while the scale track
    // starts at 0.
    c.keys = {key(0, 1), placed(0.5f, 2, {0, 10, 0}), placed(1.0f, 1.5f, {0, 30, 0})};
    return c;
}

}  // namespace

TEST(AnimationClip, SamplesLinearlyBetweenKeysAndHoldsTheEnds) {
    struct Case {
        float t;
        float scale;
        float y;
    };
    // At 0.25 s the scale is half-way from 1 to 2, but y holds at 10 because its first key lies at
    // 0.5 s. At 0.75 s both tracks are half-way: 1.75 and 20.
    const std::vector<Case> cases = {
        {-1, 1, 10},        {0, 1, 10},       {0.25f, 1.5f, 10}, {0.5f, 2, 10},
        {0.75f, 1.75f, 20}, {1.0f, 1.5f, 30}, {5, 1.5f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        AnimationPose p = sample_clip(pop(), c.t);
        expect_vec(p.scale, {c.scale, c.scale, c.scale});
        // Only the keys that place the object make the position track.
        ASSERT_TRUE(p.has_position);
        EXPECT_NEAR(p.position.y, c.y, 1e-4f);
    }
    AnimationClip scale_only;
    scale_only.keys = {key(0, 1), key(1, 3)};
    EXPECT_FALSE(sample_clip(scale_only, 0.5f).has_position);
    AnimationClip looping = scale_only;
    looping.loop = true;
    // 1.25 s wraps to 0.25 s in this one-second clip, giving 1 + 2 * 0.25 = 1.5; without looping
    // it would hold 3.
    expect_vec(sample_clip(looping, 1.25f).scale, {1.5f, 1.5f, 1.5f});
}

// The members initialise in this order, each from the one before, so they cannot be rearranged.
struct AnimationScene : testing::Test {
    Engine engine;
    Object& obj = engine.create("Coin_TXT_Anim");
    Animation& anim = obj.add<Animation>();
};

TEST_F(AnimationScene, ANonLoopingClipStopsOnItsLastKeyExactly) {
    // 0.35 s is no whole number of 1/60 s frames: the last frame overshoots the end.
    AnimationClip c;
    c.keys = {placed(0, 0.2f, {5, 0, 0}), placed(0.35f, 1.25f, {-7, 3, 0})};
    anim.add_clip("Increase-Btn", c);
    ASSERT_TRUE(anim.play("Increase-Btn"));
    EXPECT_TRUE(anim.is_playing());
    expect_vec(obj.local_scale(), {0.2f, 0.2f, 0.2f}, 0);  // posed at once
    // Ten frames are about 0.167 s, a little under half of the clip, so the scale lies strictly
    // between its end values. The 30 frames that follow take it well past the end.
    engine.frames(10);
    EXPECT_TRUE(anim.is_playing());
    EXPECT_GT(obj.local_scale().x, 0.2f);
    EXPECT_LT(obj.local_scale().x, 1.25f);
    engine.frames(30);
    EXPECT_FALSE(anim.is_playing());
    EXPECT_EQ(obj.local_scale(), Vec3(1.25f, 1.25f, 1.25f));
    EXPECT_EQ(obj.local_position(), Vec3(-7, 3, 0));
    // A stopped clip leaves the object alone.
    obj.set_local_scale({9, 9, 9});
    engine.frames(5);
    EXPECT_EQ(obj.local_scale(), Vec3(9, 9, 9));
}

TEST_F(AnimationScene, PlayingARunningClipRestartsItAndStopHoldsThePose) {
    anim.add_clip("Come", pop());
    anim.play("Come");
    engine.frames(20);
    // 20 frames are a third of a second, so the scale is about 1.67. Reaching the same value 20
    // frames after the second play() shows that the time went back to 0.
    const float mid = obj.local_scale().x;
    ASSERT_GT(mid, 1.0f);
    anim.play("Come");
    EXPECT_EQ(anim.clip_time(), 0);
    EXPECT_EQ(obj.local_scale().x, 1.0f);
    engine.frames(20);
    EXPECT_NEAR(obj.local_scale().x, mid, 1e-5f);

    anim.stop();
    const Vec3 held = obj.local_scale();
    engine.frames(30);
    EXPECT_EQ(obj.local_scale(), held);
    EXPECT_FALSE(anim.is_playing());

    EXPECT_FALSE(anim.play("Go"));  // no such clip
    // A play() that finds no clip leaves the current name as it was, even after stop().
    EXPECT_EQ(anim.current_clip(), "Come");
}

TEST_F(AnimationScene, ALoopingClipKeepsGoingAndFrozenTimeHoldsIt) {
    AnimationClip c;
    c.keys = {key(0, 1), key(0.5f, 2), key(1, 1)};
    c.loop = true;
    anim.add_clip("pulse", c);
    anim.play("pulse");
    engine.frames(60 * 3 + 15);  // 3.25 s: a quarter into the fourth round
    EXPECT_TRUE(anim.is_playing());
    // A quarter second into a round is half-way from 1 to 2; a clip that had stopped at its end
    // would show 1.
    EXPECT_NEAR(obj.local_scale().x, 1.5f, 1e-3f);

    engine.time().set_time_scale(0);
    const Vec3 held = obj.local_scale();
    engine.frames(30);
    EXPECT_EQ(obj.local_scale(), held);
}

struct PulseScene : testing::Test {
    Engine engine;
    Object& obj = engine.create("Spin_BT");
    PulseTween* pulse = nullptr;
    void SetUp() override {
        // A rest scale other than 1 shows that the tween multiplies the scale the object had
        // instead of overwriting it: the top is 2 * 1.2 = 2.4.
        obj.set_local_scale({2, 2, 2});
        pulse = &obj.add<PulseTween>(1.2f, 0.5f);
    }
};

TEST_F(PulseScene, GrowsToTheTopAndBackWithASmoothEaseAndLoops) {
    engine.frames(30);
    EXPECT_FALSE(pulse->playing());  // waits for play()
    EXPECT_EQ(obj.local_scale(), Vec3(2, 2, 2));

    pulse->play();
    struct Step {
        int frames;    // more frames of 1/60 s
        float factor;  // expected factor on the rest scale
    };
    const std::vector<Step> steps = {
        {15, 1.1f},  // 0.25 s: half-way up (the ease is symmetric)
        {15, 1.2f},  // 0.5 s: the top
        {15, 1.1f},  // 0.75 s: half-way down
        {15, 1.0f},  // 1.0 s: back at rest
        {30, 1.2f},  // 1.5 s: the top again, it loops
    };
    for (const Step& s : steps) {
        engine.frames(s.frames);
        EXPECT_NEAR(pulse->current_factor(), s.factor, 2e-3f);
        EXPECT_NEAR(obj.local_scale().x, 2 * s.factor, 4e-3f);
    }
    EXPECT_TRUE(pulse->playing());
}

TEST_F(PulseScene, EasesOutOfRestInsteadOfJumping) {
    pulse->play();
    engine.frames(1);
    // A linear ramp would be at 1 + 0.2 * (1/30) = 1.0067 after one frame.
    const float linear = 1 + 0.2f / 30;
    EXPECT_GT(pulse->current_factor(), 1.0f);
    // The sine ease gives about 1.0005 after one frame, well under this limit of about 1.0017, a
    // quarter of the linear rise.
    EXPECT_LT(pulse->current_factor(), 1 + (linear - 1) * 0.25f);
    EXPECT_NEAR(ease_in_out_sine(0.5f), 0.5f, 1e-6f);
    EXPECT_EQ(ease_in_out_sine(0), 0);
    EXPECT_EQ(ease_in_out_sine(1), 1);
}

TEST_F(PulseScene, PauseHoldsKillPutsTheScaleBack) {
    pulse->play();
    engine.frames(10);
    pulse->pause();
    const Vec3 held = obj.local_scale();
    EXPECT_GT(held.x, 2);
    engine.frames(20);
    EXPECT_EQ(obj.local_scale(), held);
    EXPECT_FALSE(pulse->playing());

    pulse->play();  // resumes where it was held
    engine.frames(5);
    // 10 frames before the pause and 5 after make 15 of 30, where the cosine is 0 and the factor
    // 1.1. A restart would give only about 1.013, and counting the paused frames would also miss.
    EXPECT_NEAR(pulse->current_factor(), 1.2f - 0.1f * (1 + std::cos(15.f / 30 * kPi)), 2e-3f);

    pulse->kill();
    EXPECT_FALSE(pulse->playing());
    EXPECT_EQ(obj.local_scale(), Vec3(2, 2, 2));
    engine.frames(20);
    EXPECT_EQ(obj.local_scale(), Vec3(2, 2, 2));
}

TEST(PulseTween, PlayOnStartBeginsByItself) {
    Engine engine;
    auto& p = engine.create("Badge").add<PulseTween>();
    // Set after the component is added but before the first frame, so the tween must read it no
    // earlier than that.
    p.play_on_start = true;
    engine.frames(10);
    EXPECT_TRUE(p.playing());
    EXPECT_GT(p.current_factor(), 1.0f);
}
