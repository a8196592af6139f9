/*
 * Puts computer-controlled kites through real engine frames of 0.02 s and checks how they move,
 * get cut and get replaced. The movement tests place the fixture's hand-built kite, set its mode
 * flags directly and compare its displacement over a step with speed times step length. Several of
 * them spend one step on measuring the line before the step they judge. Strength and room line
 * colour depend on stored keys, which are written before the kite's first frame. The replacement
 * tests use a spawner instead and follow the list of live kites.
 */
#include <cmath>
#include <set>
#include <vector>

#include "flight/Flyer_Animator.h"
#include "flight/Kite_Spawner.h"
#include "game/flight/ai_fixture.h"
#include "platform/core/services.h"
#include "platform/render/line_renderer.h"
#include "play/Offline_Room_Manager.h"
#include "scenes/scene_registry.h"

namespace {

// Has to equal the step length that the fixture passes to engine.frame, because every expected
// displacement below is a speed times this value.
constexpr float kDt = 0.02f;
constexpr float kTol = 1e-3f;

}  // namespace

// ---- movement rules ----

TEST_F(AiKiteTest, StartDrawsSpeedsOfEightOrNineAndSpinsLeft) {
    // SetUp has already run one frame, so the start hook's random draws can be read here without a
    // further step.
    EXPECT_TRUE(ai->Val_Dhil == 8 || ai->Val_Dhil == 9);
    EXPECT_TRUE(ai->Val_Khech == 8 || ai->Val_Khech == 9);
    EXPECT_TRUE(ai->LFT_Thumka);
    EXPECT_FALSE(ai->KiteCut);
    ASSERT_NE(ai->line, nullptr);
    EXPECT_FLOAT_EQ(ai->line->start_width, 0.07f);
    EXPECT_EQ(ai->line->position_count(), 2u);
}

TEST_F(AiKiteTest, ARestingKiteHoldsStillFromALineOfSeventy) {
    kite->set_position({0, 0, 75});
    // A held kite is returned to tempPosition, so this moves along with the kite; left at the old
    // place, it would pull the kite away from 75.
    ai->tempPosition = {0, 0, 75};
    const eng::Vec3 rot = kite->euler();
    step(20);
    EXPECT_EQ(kite->position(), eng::Vec3(0, 0, 75));
    EXPECT_FALSE(ai->LFT_Thumka);
    EXPECT_FALSE(ai->RIT_Thumka);
    EXPECT_NEAR(kite->euler().z, rot.z, kTol);  // no spin either
    // Knocked away, it is put back where it was last recorded.
    kite->set_position({5, 5, 80});
    step();
    EXPECT_EQ(kite->position(), eng::Vec3(0, 0, 75));
}

TEST_F(AiKiteTest, ARestingKiteShorterThanSeventyClimbsAndDriftsOut) {
    ai->LFT_Thumka = false;
    // With no rotation and no spin the kite's own axes match the world's, so the climb shows up
    // purely in y and the drift purely in z.
    kite->set_euler({0, 0, 0});
    const eng::Vec3 p = kite->position();
    step();
    // The climb uses half the pull speed and the drift the full let-out speed: with both at 8, one
    // step gives 0.5 x 8 x 0.02 = 0.08 up and 8 x 0.02 = 0.16 forward.
    EXPECT_NEAR(kite->position().y - p.y, 0.5f * ai->Val_Khech * kDt, 1e-4);
    EXPECT_NEAR(kite->position().z - p.z, ai->Val_Dhil * kDt, 1e-4);
}

// While locked in a fight the kite neither lets out, pulls, climbs nor spins, but at
// rest short of 70 it still drifts forward by its let-out speed.
TEST_F(AiKiteTest, ThePatchFreezesEverythingButTheForwardDriftAtRest) {
    struct Case {
        bool dhil, khech;
        float line;           // distance of the kite from the line's start
        bool drifts_forward;  // expected: forward by Val_Dhil x dt, nothing else
    };
    const Case cases[] = {
        {false, false, 30, true},   // resting, short line: the drift remains
        {true, false, 30, false},   // letting out: frozen
        {false, true, 30, false},   // pulling: frozen
        {false, true, 150, false},  // pulling fast: frozen too
        {false, false, 80, false},  // resting from 70 on: held still anyway
    };
    for (const Case& c : cases) {
        // Each row resets position, rotation, recorded place and flags, since the same kite
        // carries over from the row before.
        kite->set_position({0, 0, c.line});
        kite->set_euler({0, 0, 0});
        ai->tempPosition = kite->position();
        ai->Bool_Dhil = c.dhil;
        ai->Bool_Khech = c.khech;
        ai->LFT_Thumka = true;  // a spin that the patch must stop
        ai->AI_Patch = 1;
        step();  // measures the line
        // The reference position is taken only after the measuring step, so that step's movement,
        // decided with the previous row's line length, does not count.
        const eng::Vec3 p = kite->position();
        step();
        const eng::Vec3 d = kite->position() - p;
        EXPECT_NEAR(d.x, 0, 1e-4) << c.line;
        EXPECT_NEAR(d.y, 0, 1e-4) << c.line;
        EXPECT_NEAR(d.z, c.drifts_forward ? ai->Val_Dhil * kDt : 0, 1e-4)
            << c.line << " " << c.dhil << c.khech;
        EXPECT_NEAR(kite->euler().z, 0, kTol) << "no spin during a patch";
    }
}

// The doubling begins strictly beyond 100: a line of exactly 100 still comes back at single speed.
// The 101 row has room for the measuring step, which pulls in at most 2 x 9 x 0.02 = 0.36 and so
// leaves the line above 100 for the step that is judged.
TEST_F(AiKiteTest, PullingPastHalfTheLineLimitComesBackTwiceAsFast) {
    struct Case {
        float line;
        float factor;
    };
    const Case cases[] = {{80, 1}, {100, 1}, {101, 2}, {150, 2}};
    for (const Case& c : cases) {
        // A height of 20 keeps the kite well away from the band near height zero, where a pull
        // would also level it.
        kite->set_position({0, 20, 0});
        kite->set_euler({0, 0, 0});
        // The line runs along +z from a start placed behind the kite.
        start->set_position({0, 20, -c.line});
        ai->Bool_Khech = true;
        ai->LFT_Thumka = false;
        step();  // measures the line
        const eng::Vec3 p = kite->position();
        step();
        const eng::Vec3 d = kite->position() - p;
        // Only the backward part is doubled. With a pull speed of 8 the kite comes back 0.16 or
        // 0.32 in a step, while the climb checked next stays at 0.16 in both cases.
        EXPECT_NEAR(d.z, -c.factor * ai->Val_Khech * kDt, 1e-4) << c.line;
        EXPECT_NEAR(d.y, ai->Val_Khech * kDt, 1e-4) << c.line;
    }
}

TEST_F(AiKiteTest, APullEndsAtALineOfSix) {
    kite->set_position({0, 20, 5});
    start->set_position({0, 20, 0});
    ai->Bool_Khech = true;
    ai->LFT_Thumka = false;
    // The line is 5 long, already under the limit of 6. The first step can still act on the length
    // of 10 from the fixture's setup, so a second one is run before the flag is read.
    step(2);
    EXPECT_FALSE(ai->Bool_Khech);
}

TEST_F(AiKiteTest, APulledKiteIsLevelledNearHeightZero) {
    struct Case {
        float height;
        eng::Vec3 euler;
        bool levelled;  // expected rotation: (euler.x, 0, 0)
    };
    // The rows lie on both sides of the band. Turned by 180 degrees, a kite at 0.5 is pulled down
    // by 0.16 to 0.18 and is levelled, while one at 1.5 ends near 1.3 and keeps its rotation.
    const Case cases[] = {
        {0.5f, {0, 0, 180}, true},   // heading down: the pull takes it lower, into the band
        {-0.8f, {10, 0, 20}, true},  // tilted: the tilt about x is kept
        {1.5f, {0, 0, 180}, false},
        {-3, {10, 0, 20}, false},
    };
    for (const Case& c : cases) {
        // The start point sits 40 behind at the kite's own height, so the line is too long for the
        // pull to end and too short for it to double.
        start->set_position({0, c.height, -40});
        kite->set_position({0, c.height, 0});
        kite->set_euler(c.euler);
        ai->Bool_Khech = true;
        ai->LFT_Thumka = false;
        step();
        const eng::Vec3 e = kite->euler();
        const eng::Vec3 want = c.levelled ? eng::Vec3{c.euler.x, 0, 0} : c.euler;
        EXPECT_NEAR(e.x, want.x, 0.01) << c.height;
        EXPECT_NEAR(e.y, want.y, 0.01) << c.height;
        EXPECT_NEAR(e.z, want.z, 0.01) << c.height;
    }
}

TEST_F(AiKiteTest, LettingOutStopsAtTheLineLimit) {
    ai->LFT_Thumka = false;
    ai->Bool_Dhil = true;
    kite->set_position({0, 0, 50});
    kite->set_euler({0, 0, 0});
    step(2);
    // Letting out moves the kite forward without a climb or a ramp: at a speed of 8, two steps
    // take it from 50 to 50.32.
    EXPECT_NEAR(kite->position().z, 50 + 2 * ai->Val_Dhil * kDt, 1e-3);
    // One unit past the limit, the let-out has to switch itself off; the two steps allow one for
    // measuring and one for reacting.
    kite->set_position({0, 0, AI_FlyingKite::distance_Limit + 1});
    step(2);
    EXPECT_FALSE(ai->Bool_Dhil);
}

TEST_F(AiKiteTest, TheLineBoxFollowsTheLineAndItsLengthFromTheStepBefore) {
    step();
    auto* box = start->get<eng::BoxCollider>();
    // Read before the next step, because the box is sized from this length and not from the one
    // measured during that step.
    const float d = ai->distance;
    // The line is drawn where its points are before the kite moves in the step.
    const eng::Vec3 a = start->position(), b = end->position();
    step();
    EXPECT_NEAR(box->size().z, d, 1e-4);
    EXPECT_NEAR(box->size().x, 0.1f, 1e-6);
    // The box centre lies half a unit short of the middle of the line: for a length of 10 it is at
    // 4.5, so the box spans -0.5 to 9.5 along its own z axis.
    EXPECT_NEAR(box->center().z, d * 0.5f - 0.5f, 1e-4);
    EXPECT_EQ(ai->line->positions[0], a);
    EXPECT_EQ(ai->line->positions[1], b);
}

TEST_F(AiKiteTest, ACutKiteDropsItsLineAndFallsAwayWithGravity) {
    ai->KiteCut = true;
    const eng::Vec3 p = kite->position();
    step();
    auto* box = start->get<eng::BoxCollider>();
    EXPECT_EQ(box->size(), eng::Vec3(0, 0, 0));
    // Both ends at the kite: nothing of the line is left to see.
    EXPECT_EQ(ai->line->positions[0], ai->line->positions[1]);
    // The tolerance of 1 leaves room for the kite's own movement in this step, since the line
    // points are written before the kite moves.
    EXPECT_NEAR(eng::distance(ai->line->positions[1], end->position()), 0, 1.0f);
    EXPECT_TRUE(body->use_gravity());
    EXPECT_TRUE(ai->LFT_Thumka);
    step(10);
    // A cut kite drifts at more than three times its let-out speed. With a speed of 8 the bound is
    // 3 x 8 x 0.02 x 10 = 4.8 units; eleven steps have run since p was taken, one more than the
    // bound counts.
    EXPECT_GT(kite->position().z, p.z + 3 * ai->Val_Dhil * kDt * 10);
    EXPECT_LT(kite->position().y, p.y);
}

TEST_F(AiKiteTest, PauseHoldsTheKite) {
    // This flag is shared by the whole program rather than owned by the kite; the fixture's
    // TearDown resets the shared play state, so the pause does not leak into the next test.
    Playarea::CHK_PauseALERT_OPEN = 1;
    const eng::Vec3 p = kite->position();
    const eng::Vec3 e = kite->euler();
    step(10);
    EXPECT_EQ(kite->position(), p);
    EXPECT_EQ(kite->euler(), e);
}

// ---- the behaviour sequences ----

TEST_F(AiKiteTest, TheSequencesSwitchOnWholeSecondsAfterRandomWaitsOfThreeToSeven) {
    // Letting out and pulling begin only at steps of the sequences, each after waits of
    // a whole number of seconds; the first begins after two waits (at least 6 s).
    std::vector<double> begins;
    bool dhil = ai->Bool_Dhil, khech = ai->Bool_Khech;
    const double t0 = now();  // the sequence started in the first frame's step
    // 80 s of play at 50 steps a second, enough for a run of beginnings to compare.
    for (int i = 0; i < 80 * 50; ++i) {
        step();
        // Only a change from off to on counts as a beginning; comparing with the flags of the
        // previous step keeps a long pull from being recorded on every step.
        if ((ai->Bool_Dhil && !dhil) || (ai->Bool_Khech && !khech)) begins.push_back(now() - t0);
        dhil = ai->Bool_Dhil;
        khech = ai->Bool_Khech;
    }
    // The floor of eight keeps the loop below from passing on a list that is empty or nearly so.
    ASSERT_GE(begins.size(), 8u);
    EXPECT_GE(begins.front(), 6 - 1e-6);
    EXPECT_LE(begins.front(), 11 + 1e-6);
    for (size_t i = 0; i < begins.size(); ++i) {
        EXPECT_NEAR(begins[i], std::round(begins[i]), 1e-6) << i;
        // Two to three waits lie between one beginning and the next.
        if (i > 0) {
            EXPECT_GE(begins[i] - begins[i - 1], 6 - 1e-6);
            EXPECT_LE(begins[i] - begins[i - 1], 17 + 1e-6);
        }
    }
}

// ---- strength ----

struct StrengthCase {
    // The values stored under MODE_SELECT and LVL_NO; first_level says whether the fixed strength
    // of 11 is expected instead of a drawn one.
    int mode, level;
    bool first_level;
};

// Stands apart from AiKiteTest because each seed needs its own store and engine, prepared before
// the kite starts.
class AiStrengthTable : public testing::TestWithParam<StrengthCase> {};

TEST_P(AiStrengthTable, ElevenOnTheFirstLevelOfLevelModeAndSeventeenToTwentyNineElsewhere) {
    const StrengthCase c = GetParam();
    std::set<float> seen;
    // Everything is rebuilt for each seed. The keys are stored and the generator seeded before the
    // kite is added, because its strength is settled in the first frame.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        eng::MemoryPrefStore store;
        eng::ServicesScope services{{.prefs = &store}};
        store.set_int("MODE_SELECT", c.mode);
        store.set_int("LVL_NO", c.level);
        eng::Engine engine;
        engine.rng().seed(seed);
        auto* ai = &engine.create("AI_Kite").add<AI_FlyingKite>();
        engine.frame(eng::GameTime::kFixedStep);
        seen.insert(ai->AI_DhilKhech_Speed);
        if (c.first_level) {
            EXPECT_EQ(ai->AI_DhilKhech_Speed, 11);
        } else {
            EXPECT_GE(ai->AI_DhilKhech_Speed, 17);
            EXPECT_LE(ai->AI_DhilKhech_Speed, 29);
            // Strengths are whole numbers although they are held as a float.
            EXPECT_EQ(ai->AI_DhilKhech_Speed, std::round(ai->AI_DhilKhech_Speed));
        }
    }
    if (!c.first_level) {
        // Thirteen values are possible from 17 to 29; more than five different ones over 40 seeds
        // rules out a constant.
        EXPECT_GT(seen.size(), 5u) << "drawn, not fixed";
    }
}

// Both conditions are needed for the fixed strength: mode 2 with level 2 shows that the mode alone
// is not enough, and mode 1 with level 1 that the level alone is not.
INSTANTIATE_TEST_SUITE_P(Modes, AiStrengthTable,
                         testing::Values(StrengthCase{2, 1, true}, StrengthCase{2, 2, false},
                                         StrengthCase{1, 1, false}, StrengthCase{0, 0, false},
                                         StrengthCase{2, 15, false}));

// ---- line colour ----

TEST(AiLineColour, TableOfElevenAndRedOutsideIt) {
    // The colour parts matter only where found is true; for an index outside the table just the
    // false result is checked, not what is left in the output colour.
    struct Case {
        int index;
        bool found;
        int r, g, b;
    };
    const Case cases[] = {{1, true, 197, 197, 197}, {3, true, 65, 166, 81}, {11, true, 226, 26, 30},
                          {0, false, 0, 0, 0},      {12, false, 0, 0, 0},   {-1, false, 0, 0, 0}};
    for (const Case& c : cases) {
        eng::Color col;
        EXPECT_EQ(AI_FlyingKite::Line_Colour(c.index, &col), c.found) << c.index;
        if (c.found) {
            EXPECT_EQ(col.r8(), c.r);
            EXPECT_EQ(col.g8(), c.g);
            EXPECT_EQ(col.b8(), c.b);
        }
    }
}

// In the AI room the line takes the room's index; this room's is 0 when the kite starts.
class AiRoomLineTest : public AiKiteTest {
  protected:
    // Runs before Build_Kite in SetUp, so the key and the room manager are in place when the kite
    // picks its line colour.
    void Prepare() override {
        store.set_int("OFFLINE_ROOM_JOIN", 1);
        engine.create("Offline_Room_Manager").add<Offline_Room_Manager>().AI_Dori_INDEX = 0;
    }
};

TEST_F(AiRoomLineTest, ARoomLineIndexOutsideOneToElevenLeavesTheLineRed) {
    EXPECT_EQ(ai->line->start_color, AI_FlyingKite::kStartColour);
    EXPECT_EQ(ai->line->end_color, AI_FlyingKite::kStartColour);
    Offline_Room_Manager::instance->AI_Dori_INDEX = 12;
    ai->Check_Selected_Item();
    EXPECT_EQ(ai->line->start_color, AI_FlyingKite::kStartColour);
    // A valid index does change the line, which shows that the red seen above comes from the
    // rejected index and not from a call without effect.
    Offline_Room_Manager::instance->AI_Dori_INDEX = 4;
    ai->Check_Selected_Item();
    EXPECT_EQ(ai->line->start_color, eng::Color::rgb8(184, 102, 44));
}

// ---- replacement ----

// The real computer-kite template and spawner.
class AiSpawnTest : public testing::Test {
  protected:
    // Declaration order matters: services keeps the address of store, and members are destroyed in
    // reverse, so the engine goes first and the store last.
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    Kite_Spawner* spawner = nullptr;

    void SetUp() override {
        Reset_Shared_Play_State();
        engine.add_system<eng::PhysicsWorld>();
        register_scenes(engine);
        engine.create("SOUND").add<Sound_Manager>();
    }
    void TearDown() override { Reset_Shared_Play_State(); }
    void make_spawner(eng::Vec3 at) {
        eng::Object& o = engine.create("Kite_Spawner_1");
        o.set_position(at);
        spawner = &o.add<Kite_Spawner>();
        // One frame runs the spawner's start hook, so the first kite exists when this returns.
        engine.frame(eng::GameTime::kFixedStep);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(eng::GameTime::kFixedStep);
    }
    // Gives null for two or more kites as well as for none, so a null check in a test also catches
    // a surplus replacement.
    AI_FlyingKite* only_kite() {
        return AI_FlyingKite::Live().size() == 1 ? AI_FlyingKite::Live().front() : nullptr;
    }
};

TEST_F(AiSpawnTest, TheSpawnerMakesOneKiteAtItsPlaceWhenItStarts) {
    make_spawner({5, -2, 30});
    AI_FlyingKite* k = only_kite();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Re_Generate_POS, spawner);
    EXPECT_EQ(k->object().parent()->position(), eng::Vec3(5, -2, 30));
    ASSERT_NE(k->AI_Character, nullptr);
    EXPECT_TRUE(k->AI_Character->active_self());
    int shown = 0;
    for (eng::Object* c : k->ALL_Character_Obj) shown += c->active_self() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST_F(AiSpawnTest, AKiteOutOfSightIsReplacedOnceEvenWhenAFrameRunsSeveralSteps) {
    make_spawner({0, 0, 0});
    AI_FlyingKite* first = only_kite();
    ASSERT_NE(first, nullptr);
    // 501 units out counts as out of sight. The old kite stays alive through all five steps of the
    // next frame and would ask for a replacement in each one if the request were not limited to
    // one.
    first->object().set_position({0, 10, 501});
    engine.frame(0.1);  // five physics steps before the destruction at the end of the frame
    ASSERT_EQ(AI_FlyingKite::Live().size(), 1u);
    AI_FlyingKite* second = only_kite();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Re_Generate_POS, spawner);
    // The replacement begins near the spawner instead of taking over the far position of the old
    // kite.
    EXPECT_LT(second->object().position().z, 100);
}

TEST_F(AiSpawnTest, ACutKiteOfTheAiRoomIsReplacedExactlyOnceFourSecondsLater) {
    store.set_int("OFFLINE_ROOM_JOIN", 1);
    auto& room = engine.create("Offline_Room_Manager").add<Offline_Room_Manager>();
    eng::Object& side0 = engine.create("AI_POS_0");
    side0.set_position({-40, 0, 60});
    eng::Object& side1 = engine.create("AI_POS_1");
    side1.set_position({40, 0, 60});
    room.AI_POS = {&side0, &side1};
    eng::Object& arrow0 = engine.create("AI_Hint_Arrow_0");
    eng::Object& arrow1 = engine.create("AI_Hint_Arrow_1");
    room.AI_Hint_Arrow = {&arrow0, &arrow1};
    make_spawner({0, 0, 0});
    AI_FlyingKite* first = only_kite();
    ASSERT_NE(first, nullptr);
    // In the AI room the flyer is always the first character, holding its spool.
    EXPECT_EQ(first->AI_Character, first->ALL_Character_Obj.front());
    EXPECT_TRUE(first->AI_Firki_Obj->active_self());

    first->KiteCut = true;
    const double cut_at = engine.time().frame_time();
    std::vector<double> replaced_at;
    std::set<const AI_FlyingKite*> seen{first};
    bool arrow0_then = false, arrow1_then = false;
    // 12 s covers the replacement at 4 s, the hiding of the arrows at about 9 s and a second
    // replacement at 8 s, should the wait wrongly repeat.
    while (engine.time().frame_time() < cut_at + 12) {
        step();
        for (AI_FlyingKite* k : AI_FlyingKite::Live())
            if (seen.insert(k).second) {
                // The insert succeeds once per kite, so each one is timed when it first appears.
                // The arrows are sampled in the same step, because they are hidden again before
                // the loop ends.
                replaced_at.push_back(engine.time().frame_time() - cut_at);
                arrow0_then = arrow0.active_self();
                arrow1_then = arrow1.active_self();
            }
    }
    ASSERT_EQ(replaced_at.size(), 1u);
    // The allowance of 0.03 s covers a replacement that lands one step of 0.02 s to either side.
    EXPECT_NEAR(replaced_at[0], 4, 0.03);
    AI_FlyingKite* second = only_kite();
    ASSERT_NE(second, nullptr);
    const eng::Vec3 at = second->object().parent()->position();
    // AI_Spawn_ID is the index of the side in use, so the check holds whichever side was picked.
    EXPECT_EQ(at, room.AI_POS[room.AI_Spawn_ID]->position());
    // The hint arrow pointed at the new kite's side, and 5 s later both are hidden again.
    EXPECT_EQ(arrow1_then, room.AI_Spawn_ID != 0);
    EXPECT_EQ(arrow0_then, room.AI_Spawn_ID == 0);
    EXPECT_FALSE(arrow0.active_self());
    EXPECT_FALSE(arrow1.active_self());
}

TEST_F(AiSpawnTest, OutsideTheAiRoomACutKiteIsNotReplacedUntilOutOfSight) {
    make_spawner({0, 0, 0});
    AI_FlyingKite* first = only_kite();
    first->KiteCut = true;
    // 6 s is well past the 4 s after which the AI room would have brought in a new kite.
    step(6 * 50);
    EXPECT_EQ(only_kite(), first);
    // The respawn flag is set here too, so by itself it does not mean that a replacement was made.
    EXPECT_TRUE(first->AI_Respawn);
}

TEST_F(AiSpawnTest, TheCutFlyerDancesOrStandsAndLetsGoOfTheSpool) {
    make_spawner({0, 0, 0});
    AI_FlyingKite* k = only_kite();
    auto* anim = k->AI_Character->get<Flyer_Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->Current(), Flyer_Animator::kHoldingFirki);
    k->KiteCut = true;
    step();
    // The character is drawn at random, so the expected animation follows from CH_ID: character 0
    // dances, the others stand idle.
    EXPECT_EQ(anim->Current(),
              k->CH_ID == 0 ? Flyer_Animator::kDancing : Flyer_Animator::kIdleStanding);
    EXPECT_FALSE(k->AI_Firki_Obj->active_self());
}
