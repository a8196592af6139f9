// The level select: the strip glides to the chosen level and stops, the badge strip
// follows its own table, the chosen level is framed, and locked levels say why.
#include <cmath>

#include "home/AutoScrolling.h"
#include "game/home/home_fixture.h"
#include "platform/core/services.h"
#include "state/PrefKeys.h"

namespace {

// From level 2 to 14 the rows fit (2 - level) * 600, so level 13 rests at -6600. Level 15 rests at
// -7233 instead of -7800, and 0 and 16, outside the fifteen levels, rest at 0 as level 1 does.
struct Scroll_Case {
    int level;
    float target;  // left offset the strip settles at
};

class LevelScroll : public HomeTest, public testing::WithParamInterface<Scroll_Case> {};

TEST_P(LevelScroll, GlidesToTheLevelsOffsetAndStops) {
    const Scroll_Case c = GetParam();
    start();
    eng::RectTransform& strip = *home->Level_Panel;
    // Wherever the player dragged it last.
    strip.set_offsets({-3000, 0}, {4233, 0});
    store.set_int(keys::LVL_NO, c.level);
    // The level is stored first because this call takes its target from the store. It also sets
    // the right offset, and leaves the left one to the frames: for level 3 that is a target of
    // -600 and a right offset of 6633.
    home->Unlock_Animation();
    EXPECT_FLOAT_EQ(home->lft_riht, c.target);
    EXPECT_FLOAT_EQ(strip.offset_max().x, c.target + 7233) << "the right offset jumps at once";
    EXPECT_TRUE(home->isnextpress);
    // Three seconds are 180 frames. A glide that closes a share of the gap gets near without
    // landing exactly, hence the tolerance of 10 on the left offset.
    play(3);
    ASSERT_FALSE(home->isnextpress) << "the glide ends";
    EXPECT_NEAR(strip.offset_min().x, c.target, 10);
    EXPECT_NEAR(strip.offset_min().y, 0, 1e-3);
    EXPECT_FLOAT_EQ(strip.offset_max().x, c.target + 7233);
    const eng::Vec2 settled = strip.offset_min();
    play(1);
    EXPECT_EQ(strip.offset_min(), settled) << "a finished glide leaves the strip alone";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScroll,
                         testing::Values(Scroll_Case{0, 0}, Scroll_Case{1, 0}, Scroll_Case{2, 0},
                                         Scroll_Case{3, -600}, Scroll_Case{13, -6600},
                                         Scroll_Case{14, -7200}, Scroll_Case{15, -7233},
                                         Scroll_Case{16, 0}));

// The test never calls Unlock_Animation itself, so opening the level select from the mode button
// has to start the glide. Level 6 is four past the second, which puts the strip near 4 * -600 =
// -2400.
TEST_F(HomeTest, LevelModeOpensTheLevelSelectScrolledToTheStoredLevel) {
    store.set_int(keys::LVL_NO, 6);
    start();
    EXPECT_EQ(press("BT_HomeScreen_Play"), "");
    EXPECT_EQ(press("BT_Tournament_Mode"), "");
    EXPECT_TRUE(shown("LevelSelect_Can"));
    EXPECT_FALSE(shown("ModeSelect_Can"));
    EXPECT_FALSE(shown("HomeScreen_Can"));
    play(3);
    EXPECT_NEAR(home->Level_Panel->offset_min().x, -2400, 10);
}

// One frame of the glide moves a tenth of the frame's seconds of what is left.
TEST(StripScroll, EachFrameClosesTheSameShareOfTheGap) {
    eng::Engine e;
    eng::Object& o = e.create("Strip");
    auto& rt = o.add<eng::RectTransform>();
    rt.set_anchors({0, 0}, {1, 1});
    rt.set_offsets({-1000, 40}, {500, 0});
    bool running = true;
    // The gap is 1000 and a frame of 0.05 s closes half of it, so x goes from -1000 to -1500. The
    // y offset closes on 0 by the same share, from 40 to 20.
    Strip_Scroll_Step(rt, -2000, 1200, 0.05f, running);
    EXPECT_TRUE(running);
    EXPECT_FLOAT_EQ(rt.offset_min().x, -1500);
    EXPECT_FLOAT_EQ(rt.offset_min().y, 20);
    // A long frame cannot overshoot: the share is clamped to the whole gap.
    Strip_Scroll_Step(rt, -2000, 1200, 0.5f, running);
    EXPECT_FLOAT_EQ(rt.offset_min().x, -2000);
    EXPECT_TRUE(running) << "the arrival is seen on the next frame";
    // With no gap left, this call clears the flag. The right offset is the target plus the span:
    // -2000 + 1200 = -800.
    Strip_Scroll_Step(rt, -2000, 1200, 0.05f, running);
    EXPECT_FALSE(running);
    EXPECT_FLOAT_EQ(rt.offset_max().x, -800);
}

// Levels 2 to 14 fit -65 - 560 * (level - 2), so level 14 rests at -65 - 6720 = -6785. Level 15
// has its own -6900, and 0, 1 and 16 rest at 0.
struct Badge_Case {
    int level;
    float target;
};

class BadgeStrip : public testing::TestWithParam<Badge_Case> {};

TEST_P(BadgeStrip, GlidesToItsOwnTableWithItsOwnSpan) {
    const Badge_Case c = GetParam();
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    store.set_int(keys::LEVEL_NO, c.level);
    // The level mode's key does not steer this strip.
    store.set_int(keys::LVL_NO, 9);
    {
        // The engine has a block of its own, so its scene is gone before the service scope and the
        // store are.
        eng::Engine e;
        e.register_scene("S", [](eng::Scene& s) {
            eng::Object& o = s.create("Badges");
            auto& rt = o.add<eng::RectTransform>();
            rt.set_anchors({0, 0}, {1, 1});
            rt.set_offsets({-2500, 0}, {0, 0});
            o.add<AutoScrolling>().Level_Panel = &rt;
        });
        e.load_scene_now("S");
        // Nothing asks this strip to move: loading the scene and running one frame must be enough
        // to set the target and start the glide.
        e.frames(1);
        auto* a = e.active_scene().find("Badges")->get<AutoScrolling>();
        EXPECT_FLOAT_EQ(a->lft_riht, c.target);
        EXPECT_FLOAT_EQ(a->Level_Panel->offset_max().x, c.target + 1200);
        e.frames(240);
        EXPECT_FALSE(a->isnextpress);
        EXPECT_NEAR(a->Level_Panel->offset_min().x, c.target, 10);
        EXPECT_FLOAT_EQ(a->Level_Panel->offset_max().x, c.target + 1200);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BadgeStrip,
                         testing::Values(Badge_Case{0, 0}, Badge_Case{1, 0}, Badge_Case{2, -65},
                                         Badge_Case{3, -625}, Badge_Case{14, -6785},
                                         Badge_Case{15, -6900}, Badge_Case{16, 0}));

TEST_F(HomeTest, TheChosenLevelIsFramedAndEnlarged) {
    store.set_int(keys::LVL_NO, 3);
    start();
    // Levels count from 1 and the arrays from 0, so level 3 is index 2. Looking at all fifteen
    // also catches an old frame or an enlarged button left behind.
    auto check = [&](int chosen) {
        for (int i = 0; i < 15; ++i) {
            const bool is = i == chosen - 1;
            EXPECT_EQ(home->SelectedLvl_Obj[i]->active_self(), is) << "frame " << i + 1;
            EXPECT_FLOAT_EQ(home->LVL_BTN[i]->object().local_scale().x, is ? 1.2f : 1.0f)
                << "button " << i + 1;
        }
    };
    check(3);
    store.set_int(keys::LVL_NO, 11);
    // No call announces the new level; one frame is enough for the screen to pick it up from the
    // store.
    engine->frames(1);
    check(11);
    // A level outside the strip frames nothing new and keeps the last frame.
    for (int n : {0, 16}) {
        store.set_int(keys::LVL_NO, n);
        engine->frames(1);
        check(11);
    }
}

TEST_F(HomeTest, LevelsUpToTheCompletedOneArePlayableAndLocksSayWhy) {
    store.set_int(keys::LVL_COMPLETED, 3);
    start();
    for (int i = 0; i < 15; ++i) {
        // The stored number is itself the highest playable level: with 3 stored, indices 0 to 2
        // are open and level 4 is the first locked one.
        const bool open = i < 3;
        EXPECT_EQ(home->LVL_BTN[i]->interactable(), open) << "level " << i + 1;
        EXPECT_EQ(home->Lock_Obj[i]->active_self(), !open) << "lock " << i + 1;
    }
    home->BT_Tournament_Mode();
    engine->frames(1);
    // The lock is a button of its own, so it answers a tap while the level's button refuses one.
    EXPECT_EQ(press("BT_LEVEL_Select_4"), "BT_LEVEL_Select_4 is not interactable");
    EXPECT_EQ(press("Lock_Obj_4"), "");
    EXPECT_TRUE(shown("Valid_Info_Dialog"));
    EXPECT_EQ(lobby->Valid_info_TXT->text(), "COMPLETE PREVIOUS LEVEL TO UNLOCK");
    EXPECT_FALSE(went_to_loading());
    // This tap comes last because it replaces the scene that home and lobby point into.
    EXPECT_EQ(press("BT_LEVEL_Select_3"), "");
    EXPECT_EQ(store.get_int(keys::LVL_NO), 3);
    EXPECT_TRUE(went_to_loading()) << "a tap on a level starts it";
}

}  // namespace
