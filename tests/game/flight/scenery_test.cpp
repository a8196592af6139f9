/*
 * Checks the flight scenery: wind, looks, tails, city, sky, birds, small animators, flyers, art
 * and the assembled play scene. A typical test builds a World, writes preferences to its store,
 * adds one component, fills in its public fields and then runs frames before reading the result.
 * That order matters, because the components take their settings and make their draws when they
 * start, not when a field is assigned. Random choices are tested by running many seeds and
 * collecting the results in a set, while pure functions are tested from tables of cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "flight/AI_FlyingKite.h"
#include "flight/BirdFly.h"
#include "flight/Flyer_Animator.h"
#include "flight/Image_Open_Close.h"
#include "flight/MoveObject.h"
#include "flight/MovingBird.h"
#include "flight/RandomTail_Display.h"
#include "flight/Random_Environment.h"
#include "flight/RotateSky.h"
#include "flight/Rotate_Image.h"
#include "flight/Rotate_Kite_Circle.h"
#include "flight/Rotate_Y_Rotation.h"
#include "flight/Scalling.h"
#include "flight/Texture_Change.h"
#include "flight/Wind_Script.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/Offline_Room_Manager.h"
#include "scenes/art/city_art.h"
#include "scenes/art/kite_art.h"
#include "scenes/kite_template.h"
#include "scenes/scene_registry.h"
#include "state/PlayState.h"

namespace {

// Seconds per frame, so 50 frames make one second; the frame counts in the tests below are worked
// out from this.
constexpr double kStep = 0.02;

// An engine with a store; objects are added by each test.
struct World {
    // The order of these members matters: services holds a pointer to store, and the engine runs
    // on top of both. Members are destroyed in reverse, so the engine goes first and the store
    // last.
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    // Seeding happens before a test can create an object, so the draws made from the engine's
    // generator repeat for a given seed.
    explicit World(uint64_t seed = 1) {
        Reset_Shared_Play_State();
        engine.rng().seed(seed);
    }
    // The shared play state outlives a World, and several tests build many Worlds in a loop, so it
    // is reset on both ends to keep one case from leaking into the next. The destructor body runs
    // before the members are destroyed, so the engine still exists at this point.
    ~World() { Reset_Shared_Play_State(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(kStep);
    }
};

// A renderer dressed by a Texture_Change of the given role, with two lists of looks
// told apart by their tint.
struct Dressed {
    // Both pointers refer to components of an object created in the World passed to dress(), so a
    // Dressed must not be used after that World is gone.
    eng::MeshRenderer* renderer = nullptr;
    Texture_Change* change = nullptr;
};

// The set goes into red as tenths and the index into green as hundredths: set 2, index 15 gives
// (0.2, 0.15, 0, 1). Expected and actual tints come from this same arithmetic, which is why the
// tests can compare them exactly.
eng::Color look_tint(int set, int index) {
    return {set * 0.1f, index * 0.01f, 0, 1};
}

// Tints count from 1 while the vector counts from 0, so element 0 carries index 1. This matches
// the design numbers kept in the preferences, which also start at 1.
std::vector<Surface_Look> tinted_looks(int set, int n) {
    std::vector<Surface_Look> out;
    for (int i = 1; i <= n; ++i) {
        eng::Material m;
        m.color = look_tint(set, i);
        out.push_back({nullptr, m});
    }
    return out;
}

// Preferences must be stored before this call, because it runs the first frame itself. The role is
// a plain function pointer, so only a lambda without captures can be passed. Calling it again in
// the same World adds another cloth and carries on with the same random sequence.
Dressed dress(World& w, void (*role)(Texture_Change&)) {
    eng::Object& o = w.engine.create("Cloth");
    Dressed d;
    d.renderer = &o.add<eng::MeshRenderer>();
    d.change = &o.add<Texture_Change>();
    d.change->New_Matirial = tinted_looks(1, 15);
    d.change->New_Matirial_Mode2 = tinted_looks(2, 15);
    // The role flags are set after both lists are filled and before the first frame, so the
    // component starts with its complete setup.
    role(*d.change);
    w.step();
    return d;
}

}  // namespace

// ---- wind ----

TEST(WindScript, ShowsTwoDecimalsAndStaysBetweenTwoAndAHalfAndFive) {
    EXPECT_EQ(Wind_Script::Wind_Text(3.4712f), "3.47 KM/H");
    EXPECT_EQ(Wind_Script::Wind_Text(5), "5.00 KM/H");
    World w;
    eng::Object& o = w.engine.create("Wind_TXT");
    auto& text = o.add<eng::Text>();
    eng::Object& arrow = w.engine.create("Wind_Arrow");
    auto& wind = o.add<Wind_Script>();
    wind.Wind_Arrow = &arrow;
    // A speed that is held for many frames enters the set once, so its size follows the number of
    // changes and not the number of frames.
    std::set<float> seen;
    // 3000 frames of 0.02 s make the minute that the bounds after the loop rely on.
    for (int i = 0; i < 60 * 50; ++i) {
        // The text is written in the frame hook, before that frame's timer may change the wind.
        const float shown = wind.changeSpeed;
        w.step();
        ASSERT_GE(wind.changeSpeed, 2.5f);
        ASSERT_LE(wind.changeSpeed, 5.0f);
        seen.insert(wind.changeSpeed);
        // On the first pass shown was read before any frame had run, so the text is compared from
        // the second frame on.
        if (i > 0) {
            ASSERT_EQ(text.text(), Wind_Script::Wind_Text(shown));
        }
    }
    // A change every 1 to 2.5 s: a minute brings between 24 and 61 values.
    EXPECT_GE(seen.size(), 24u);
    // At the slowest pace 60 / 2.5 gives 24 values; at the fastest, 60 / 1 gives 60 changes plus
    // the starting value, 61.
    EXPECT_LE(seen.size(), 61u);
    // Only the sign of x may vary: the arrow is mirrored, never stretched.
    EXPECT_EQ(std::fabs(arrow.local_scale().x), 1);
}

// The set must hold exactly -1 and 1, so the test fails if the twelve seeds all give one side or
// if another scale appears.
TEST(WindScript, TheArrowPointsEitherWay) {
    std::set<float> sides;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        World w(seed);
        eng::Object& o = w.engine.create("Wind_TXT");
        eng::Object& arrow = w.engine.create("Wind_Arrow");
        o.add<Wind_Script>().Wind_Arrow = &arrow;
        w.step();
        sides.insert(arrow.local_scale().x);
    }
    EXPECT_EQ(sides, (std::set<float>{-1, 1}));
}

// ---- looks ----

TEST(TextureChange, ThePlayersKiteWearsTheStoredDesignAndAZeroPicksTheFirst) {
    // The first four fields go into the store, and the last two name the expected look. In {1, 9,
    // 2, 3, 1, 3} the stored design 9 is ignored: mode 2 with level 3 gives set 1, design 3.
    struct Case {
        int country, stored, mode, level;
        int set, index;
    };
    const Case cases[] = {
        {1, 4, 1, 0, 1, 4}, {2, 4, 1, 0, 2, 4},   {1, 0, 1, 0, 1, 1},  // a stored 0 counts as 1
        {1, 9, 2, 3, 1, 3}, {2, 9, 2, 12, 2, 12},  // level mode: the level's design
        {0, 5, 1, 0, 2, 5},                        // any country but 1 is set 2
    };
    for (const Case& c : cases) {
        World w;
        w.store.set_int("IND_PAK_MODE_SELECT", c.country);
        // The key is built from the raw country number, so the case with country 0 stores its
        // design under "Selected_Kite_MODE_0" and still expects design 5, taken from set 2.
        w.store.set_int("Selected_Kite_MODE_" + std::to_string(c.country), c.stored);
        w.store.set_int("MODE_SELECT", c.mode);
        w.store.set_int("LVL_NO", c.level);
        Dressed d = dress(w, [](Texture_Change& t) { t.Player_Kite = true; });
        EXPECT_EQ(d.renderer->material.color, look_tint(c.set, c.index))
            << c.country << "/" << c.stored;
    }
}

TEST(TextureChange, AComputerKiteAlwaysWearsTheOtherCountrysSet) {
    for (int country : {1, 2}) {
        std::set<int> designs;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            World w(seed);
            w.store.set_int("IND_PAK_MODE_SELECT", country);
            Dressed d = dress(w, [](Texture_Change& t) { t.AI_Kite = true; });
            const int other = country == 1 ? 2 : 1;
            // The design is drawn at random, so the test asks the component which index it applied
            // and checks that the renderer really wears that index from the other country's set.
            const int index = d.change->Applied_Index();
            EXPECT_EQ(d.renderer->material.color, look_tint(other, index)) << country;
            designs.insert(index);
        }
        // Forty seeds over 15 designs must bring at least nine different ones, which a draw
        // limited to a small part of the list could not do.
        EXPECT_GT(designs.size(), 8u) << "drawn from the whole set";
    }
}

TEST(TextureChange, TheAiRoomDressesItsKiteAndFlyerFromTheRoomUnlessExtraRandom) {
    World w;
    w.store.set_int("OFFLINE_ROOM_JOIN", 1);
    w.store.set_int("IND_PAK_MODE_SELECT", 1);
    auto& room = w.engine.create("Offline_Room_Manager").add<Offline_Room_Manager>();
    // The room's choices are filled in before dress() runs the first frame, so they are in place
    // when the cloths start.
    room.AI_KITE_INDEX = 7;
    room.AI_Character_Cloth_INDEX = 3;
    Dressed kite = dress(w, [](Texture_Change& t) { t.AI_Kite = true; });
    EXPECT_EQ(kite.renderer->material.color, look_tint(2, 7));
    // The flyer's clothes do not follow the kite's rule: for country 1 the kite comes from set 2,
    // while the flyer is expected in set 1.
    Dressed flyer = dress(w, [](Texture_Change& t) { t.AI_Character = true; });
    EXPECT_EQ(flyer.renderer->material.color, look_tint(1, 3));
    std::set<int> free;
    // All twenty cloths share one World, so they draw successive values from one sequence. If
    // Extra_Random still obeyed the room, the set would hold the single index 7.
    for (int i = 0; i < 20; ++i) {
        Dressed extra = dress(w, [](Texture_Change& t) {
            t.AI_Kite = true;
            t.Extra_Random = true;
        });
        free.insert(extra.change->Applied_Index());
    }
    EXPECT_GT(free.size(), 3u);
}

TEST(TextureChange, TheReelIsDressedAgainHalfASecondLater) {
    World w;
    w.store.set_int("IND_PAK_MODE_SELECT", 2);
    w.store.set_int("Selected_Reel_MODE_2", 6);
    // With country 2 the reel is expected from set 1, the opposite of the player's kite, which
    // takes set 2 for that country.
    Dressed d = dress(w, [](Texture_Change& t) { t.Reel = true; });
    EXPECT_EQ(d.renderer->material.color, look_tint(1, 6));
    d.renderer->material.color = {1, 1, 1, 1};  // something else dressed it meanwhile
    // 24 frames are 0.48 s, just short of the half second, so the foreign colour must survive; two
    // more make 0.52 s and the look must be back.
    w.step(24);
    EXPECT_EQ(d.renderer->material.color, eng::Color(1, 1, 1, 1));
    w.step(2);
    EXPECT_EQ(d.renderer->material.color, look_tint(1, 6));
}

TEST(TextureChange, AnIndexPastTheListWearsTheLastLook) {
    World w;
    w.store.set_int("IND_PAK_MODE_SELECT", 1);
    // Design 40 is far beyond the 15 looks and must be held to the last one, not used as an index
    // into the list.
    w.store.set_int("Selected_Kite_MODE_1", 40);
    Dressed d = dress(w, [](Texture_Change& t) { t.Player_Kite = true; });
    EXPECT_EQ(d.renderer->material.color, look_tint(1, 15));
}

// ---- tails ----

TEST(RandomTail, TablesPlaceTheTailForTheKitesShape) {
    // The same kite can sit differently in the two tables: kite 9 hangs at -5.8 in table A but at
    // -4.9 in table B, and kite 3 at -4.8 in A but at -5.8 in B.
    struct Case {
        int kite;
        bool table_a;
        eng::Vec3 at;
    };
    const Case cases[] = {
        {3, true, {0.1f, -4.8f, -0.1f}},  {6, true, {0.2f, -5.1f, -0.1f}},
        {9, true, {0.1f, -5.8f, -0.1f}},  {10, true, {0.1f, -5, -0.1f}},
        {9, false, {0.1f, -4.9f, -0.1f}}, {3, false, {0.1f, -5.8f, -0.1f}},
        {1, true, {0.1f, -5.8f, -0.1f}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomTail_Display::Tail_Position(c.kite, c.table_a), c.at) << c.kite;
}

namespace {
// A tail object with four tails under it; the kite number and modes are stored first.
RandomTail_Display& make_tail(World& w, bool ai_trail, int player_selected = 0) {
    eng::Object& t = w.engine.create("Kite_Tail");
    // A position that no table case uses, so a tail left unplaced can be recognised.
    t.set_local_position({7, 7, 7});
    std::vector<eng::Object*> tails;
    for (int i = 0; i < 4; ++i) tails.push_back(&w.engine.create("Tail_" + std::to_string(i), &t));
    // The object is switched off before the component is added, which holds back its start until
    // the tails, the trail flag and the kite number are filled in. Adding it to an active object
    // would let it start with an empty list.
    t.set_active(false);
    auto& r = t.add<RandomTail_Display>();
    r.All_Tail_Obj = tails;
    r.AI_Trail = ai_trail;
    r.Player_Selected_Kite = player_selected;
    t.set_active(true);  // created now
    return r;
}
}  // namespace

TEST(RandomTail, ThePlayersTailFollowsTheChosenKiteAndShowsOneTail) {
    struct Case {
        int country, kite;
        eng::Vec3 at;
    };
    // Country 2 places by table A, country 1 by table B; any other leaves the tail.
    const Case cases[] = {{2, 3, {0.1f, -4.8f, -0.1f}},
                          {1, 9, {0.1f, -4.9f, -0.1f}},
                          {1, 3, {0.1f, -5.8f, -0.1f}},
                          {0, 3, {7, 7, 7}}};
    for (const Case& c : cases) {
        World w;
        w.store.set_int("IND_PAK_MODE_SELECT", c.country);
        w.store.set_int("Selected_Kite_MODE_" + std::to_string(c.country), c.kite);
        RandomTail_Display& r = make_tail(w, false);
        // No frame is run here: switching the object on in make_tail must already have placed the
        // tail, picked one and stored the choice.
        EXPECT_EQ(r.object().local_position(), c.at) << c.country << "/" << c.kite;
        EXPECT_EQ(r.Player_Selected_Kite, c.kite);
        EXPECT_GE(r.Shown_Tail(), 0);
        int shown = 0;
        for (eng::Object* t : r.All_Tail_Obj) shown += t->active_self() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        // The fallback of -1 comes back if nothing was stored under the key, which tells a missing
        // write from a stored tail 0.
        EXPECT_EQ(w.store.get_int("RandomTail", -1), r.randomTail);
    }
}

TEST(RandomTail, AComputerKitesTailUsesThisDevicesTableTheOtherWayRound) {
    World w;
    w.store.set_int("IND_PAK_MODE_SELECT", 1);
    // No design is stored here, so the kite number 3 is handed over through Player_Selected_Kite.
    // Table A gives it -4.8; table B, which a player's own kite would use in country 1, gives
    // -5.8.
    RandomTail_Display& r = make_tail(w, true, 3);
    // Country 1 places a computer kite's tail by table A.
    EXPECT_EQ(r.object().local_position(), eng::Vec3(0.1f, -4.8f, -0.1f));
}

TEST(RandomTail, OnlineTheSendersTailAndCountryAreUsed) {
    World w;
    w.store.set_int("ONLINE_MODE", 1);
    // The local country is 1 and the sender's is 2, so the two differ when tailManager is given
    // the sender's values.
    w.store.set_int("IND_PAK_MODE_SELECT", 1);
    RandomTail_Display& r = make_tail(w, false);
    r.tailManager(2, 2, 5);  // the sender's tail 2, country 2, kite 5
    EXPECT_EQ(r.Shown_Tail(), 2);
    EXPECT_EQ(r.object().local_position(), eng::Vec3(0.1f, -5.5f, -0.1f));
}

// ---- environment and sky ----

TEST(RandomEnvironment, SwitchesOnExactlyOneAndEachCanComeUp) {
    std::set<int> chosen;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        World w(seed);
        std::vector<eng::Object*> envs;
        for (int i = 0; i < 3; ++i) {
            envs.push_back(&w.engine.create("Environment_" + std::to_string(i)));
            // Every environment starts switched off, so the one found active afterwards must have
            // been switched on by the component.
            envs.back()->set_active(false);
        }
        auto& r = w.engine.create("Random_Environment").add<Random_Environment>();
        r.All_Obj = envs;
        w.step();
        int on = 0;
        for (eng::Object* e : envs) on += e->active_self() ? 1 : 0;
        EXPECT_EQ(on, 1);
        // This has to stop the test on -1, because the next line uses the value as an index.
        ASSERT_GE(r.Chosen(), 0);
        EXPECT_TRUE(envs[r.Chosen()]->active_self());
        chosen.insert(r.Chosen());
    }
    EXPECT_EQ(chosen.size(), 3u);
}

TEST(RandomEnvironment, ItsOwnSeedChoosesTheSameCityWhateverElseHasBeenDrawn) {
    std::set<int> chosen;
    for (uint64_t engine_seed = 1; engine_seed <= 6; ++engine_seed) {
        World w(engine_seed);
        // The extra draw and the changing engine seed both shift the shared sequence, so an equal
        // result across the six Worlds has to come from Dice_Seed.
        eng::random().range(0, 1000);  // something else of the scene draws first
        std::vector<eng::Object*> envs;
        for (int i = 0; i < 3; ++i) {
            envs.push_back(&w.engine.create("Environment_" + std::to_string(i)));
            envs.back()->set_active(false);
        }
        auto& r = w.engine.create("Random_Environment").add<Random_Environment>();
        r.All_Obj = envs;
        r.Dice_Seed = 77;
        w.step();
        chosen.insert(r.Chosen());
    }
    // This checks that the choice is the same each time, without fixing which city seed 77 gives.
    EXPECT_EQ(chosen.size(), 1u);
}

TEST(RandomEnvironment, AnEmptyListDoesNothing) {
    World w;
    auto& r = w.engine.create("Random_Environment").add<Random_Environment>();
    w.step();
    // -1 is the value for no choice made.
    EXPECT_EQ(r.Chosen(), -1);
}

TEST(RotateSky, WearsOneOfTheSkiesAndTurnsWithGameTime) {
    World w;
    eng::Object& dome = w.engine.create("SkyDome");
    auto& mr = dome.add<eng::MeshRenderer>();
    auto& sky = w.engine.create("RotateSky").add<RotateSky>();
    sky.Sky = &mr;
    sky.All_skybox = tinted_looks(3, 4);
    sky.RotateSpeed = 2;
    w.step(50);
    ASSERT_GE(sky.Chosen(), 0);
    // Chosen() counts from 0 and the tints from 1: if sky 2 is chosen, the dome must wear
    // look_tint(3, 3).
    EXPECT_EQ(mr.material.color, look_tint(3, sky.Chosen() + 1));
    // The speed is in degrees per second of game time, so 50 frames turn the dome by about 2
    // degrees. The dome's renderer sits on a different object from the component, and it is the
    // dome that turns.
    EXPECT_NEAR(dome.local_euler().y, w.engine.time().frame_time() * 2, 1e-3);
}

// ---- birds ----

TEST(BirdFly, FliesForwardAndTurnsBackAtBothEndsOfItsPath) {
    struct Case {
        float x, yaw_before, yaw_after;
    };
    // At 320 a bird with yaw 90 is turned to 270, and at -320 the reverse happens. At 100 it is
    // still on its way, and at 360 it is already past the turning stretch, so neither changes its
    // yaw.
    const Case cases[] = {{320, 90, 270}, {-320, 270, 90}, {100, 90, 90}, {360, 90, 90}};
    for (const Case& c : cases) {
        World w;
        eng::Object& b = w.engine.create("Bird");
        b.set_position({c.x, 30, 50});
        b.set_euler({0, c.yaw_before, 0});
        b.add<BirdFly>().speed = 4;
        w.step();
        EXPECT_NEAR(b.euler().y, c.yaw_after, 1e-3) << c.x;
        // One frame at speed 4 covers 0.08 units whichever way the bird faces, so a turn must not
        // cost a frame of flight or make the bird jump.
        EXPECT_NEAR(eng::distance(b.position(), {c.x, 30, 50}), 4 * kStep, 1e-4) << c.x;
    }
}

TEST(BirdFly, ATukkalThatClimbsTooHighDropsBackLow) {
    World w;
    eng::Object& b = w.engine.create("Tukkal");
    b.set_position({10, 305, 50});
    b.add<BirdFly>().Tukkal = true;
    w.step();
    EXPECT_GE(b.position().y, -30);
    // The new height lies between -30 and -4, and the upper bound leaves room for one frame of
    // movement, 0.08, after the drop.
    EXPECT_LE(b.position().y, -4 + 4 * kStep);
}

TEST(MovingBird, BobsOnASineOfRealTimeKeepingItsPlace) {
    World w;
    eng::Object& b = w.engine.create("Bird");
    b.set_position({3, 20, 9});
    auto& m = b.add<MovingBird>();
    m.amplitude = 2;
    m.verticalSpeed = 1.5f;
    w.step(30);
    const double t = w.engine.time().real_time();
    // The sine swings around height 0, so the starting height of 20 is replaced while x and z are
    // kept. At t = 0.6 s, for example, y is 2 * sin(0.9), about 1.57.
    EXPECT_NEAR(b.position().y, 2 * std::sin(t * 1.5), 1e-3);
    EXPECT_EQ(b.position().x, 3);
    EXPECT_EQ(b.position().z, 9);
}

// ---- simple animators ----

TEST(Animators, MoveObjectSlidesBetweenItsStartAndItsFarEnd) {
    World w;
    eng::Object& o = w.engine.create("Pointer");
    o.set_local_position({100, 5, 0});
    auto& m = o.add<MoveObject>();
    m.Distance = 20;
    m.delay_Time = 0.4f;
    // The first frame fixes both ends: st from the local x of 100, and end as st plus Distance,
    // 120.
    w.step();
    EXPECT_EQ(m.st, 100);
    EXPECT_EQ(m.end, 120);
    // 110 is the midpoint. After 19 frames, 0.38 s of the 0.4 s leg, the pointer must be past it;
    // 20 frames later, at 0.78 s, it is almost back at its start.
    w.step(18);  // easing toward the far end
    EXPECT_GT(o.local_position().x, 110);
    w.step(20);  // and back
    EXPECT_LT(o.local_position().x, 110);
    EXPECT_EQ(o.local_position().y, 5);
}

TEST(Animators, ImageOpenCloseFadesOverTwoSeconds) {
    struct Case {
        double t;
        float alpha;
    };
    // Alpha is a triangle wave with a period of 2 s: up to 1 at 1 s, down to 0 at 2 s, and up to 1
    // again at 3 s.
    const Case cases[] = {{0, 0}, {0.5, 0.5f}, {1, 1}, {1.5, 0.5f}, {2, 0}, {3, 1}};
    for (const Case& c : cases) EXPECT_NEAR(Image_Open_Close::Alpha_At(c.t), c.alpha, 1e-5) << c.t;
    World w;
    eng::Object& o = w.engine.create("Hint");
    auto& img = o.add<eng::Image>();
    o.add<Image_Open_Close>();
    w.step(25);
    EXPECT_NEAR(img.color.a, Image_Open_Close::Alpha_At(w.engine.time().frame_time()), 1e-5);
    // Only alpha is animated; the colour itself keeps its value.
    EXPECT_EQ(img.color.r, 1);
}

TEST(Animators, ScallingPulsesBetweenAboutOneAndAHalfTenthsAndOneFifth) {
    World w;
    eng::Object& o = w.engine.create("Button");
    o.add<Scalling>();
    // These two seconds let the scale leave 1. Measured from the start, the rest scale would count
    // as the low point and hide the real one, 1.05.
    w.step(100);  // from its rest scale 1 into the pulse
    // Both start values lie outside the expected range, so the first sample replaces them.
    float lo = 10, hi = 0;
    for (int i = 0; i < 600; ++i) {
        w.step();
        lo = std::min(lo, o.local_scale().x);
        hi = std::max(hi, o.local_scale().x);
    }
    EXPECT_NEAR(lo, 1.05f, 0.01f);
    EXPECT_NEAR(hi, 1.2f, 0.01f);
}

TEST(Animators, TheSpinnersTurnAboutTheirOwnAxisEachFrame) {
    World w;
    eng::Object& k = w.engine.create("Kite");
    auto& circle = k.add<Rotate_Kite_Circle>();
    circle.Left = true;
    eng::Object& img = w.engine.create("Ray");
    img.add<Rotate_Image>();  // right by default
    eng::Object& y = w.engine.create("Vane");
    y.add<Rotate_Y_Rotation>().Speed = 50;
    // Ten frames turn the kite by 20 degrees, 2 a frame. The image turns as far the other way, and
    // -20 reads back as 340. The vane goes by time: 50 degrees a second over 0.2 s gives 10.
    w.step(10);
    EXPECT_NEAR(k.local_euler().y, 20, 1e-3);
    EXPECT_NEAR(img.local_euler().z, 340, 1e-3);
    EXPECT_NEAR(y.euler().y, 50 * 10 * kStep, 1e-2);
}

// ---- flyers ----

TEST(FlyerAnimator, TheThreeClipsPoseTheFigureDifferently) {
    World w;
    eng::Object& root = w.engine.create("Flyer");
    auto& anim = root.add<Flyer_Animator>();
    eng::Object& body = w.engine.create("Body", &root);
    // The limbs are linked before the first frame, since the animator poses the figure through
    // these pointers.
    anim.Body = &body;
    anim.Arm_L = &w.engine.create("Arm_L", &body);
    anim.Arm_R = &w.engine.create("Arm_R", &body);
    anim.Head = &w.engine.create("Head", &body);
    // How high each hand is raised: the arm's own down direction turned into the figure.
    auto lift = [](eng::Object* arm) { return -(arm->local_rotation() * eng::Vec3{0, -1, 0}).y; };
    // lift is 1 for an arm hanging straight down, 0 for a level one and -1 for one pointing
    // straight up, so the "less than" checks below mean a raised hand. It uses the local rotation
    // only, so a lean of the body does not count.
    anim.Play(Flyer_Animator::kHoldingFirki);
    w.step(20);
    EXPECT_EQ(anim.Current(), Flyer_Animator::kHoldingFirki);
    EXPECT_LT(lift(anim.Arm_R), -0.4f);  // the line hand up
    EXPECT_GT(lift(anim.Arm_L), 0.3f);   // the spool hand low, out in front
    // A high z means that the arm reaches forward, which the height alone cannot show.
    EXPECT_GT((anim.Arm_L->local_rotation() * eng::Vec3{0, -1, 0}).z, 0.5f);
    anim.Play(Flyer_Animator::kDancing);
    w.step(20);
    EXPECT_LT(lift(anim.Arm_L), -0.5f);  // both arms up
    EXPECT_LT(lift(anim.Arm_R), -0.5f);
    anim.Play(Flyer_Animator::kIdleStanding);
    w.step(20);
    EXPECT_GT(lift(anim.Arm_L), 0.9f);  // both arms down
    EXPECT_GT(lift(anim.Arm_R), 0.9f);
    // No frame runs between the two readings, so any difference could only come from Play()
    // resetting the clip.
    const double t = anim.Clip_Time();
    anim.Play(Flyer_Animator::kIdleStanding);  // the same clip again does not restart it
    EXPECT_EQ(anim.Clip_Time(), t);
}

// ---- the art ----

TEST(KiteArt, FifteenDistinctDesignsPerCountrySetAndTheSetsDiffer) {
    // This set spans both countries, so a design repeated in the other set fails too, while
    // patterns is started afresh for each set.
    std::set<std::string> all;
    for (int set : {1, 2}) {
        std::set<int> patterns;
        for (const art::KiteDesign& d : art::kite_designs(set)) {
            patterns.insert(static_cast<int>(d.pattern));
            // The key joins the pattern with the red and green of both colours. Blue is left out,
            // so two designs that differ only in blue count as the same.
            const std::string key =
                std::to_string(static_cast<int>(d.pattern)) + "/" + std::to_string(d.main.r8()) +
                "," + std::to_string(d.main.g8()) + "," + std::to_string(d.second.r8()) + "," +
                std::to_string(d.second.g8());
            EXPECT_TRUE(all.insert(key).second) << "a design shown twice: " << key;
            EXPECT_GT(art::make_kite_sail(d)->triangle_count(), 10u);
        }
        EXPECT_EQ(patterns.size(), 15u) << "every pattern once in set " << set;
    }
    EXPECT_EQ(kite_sail_looks(1).size(), 15u);
    EXPECT_EQ(kite_sail_looks(2).size(), 15u);
    EXPECT_EQ(spool_looks().size(), 15u);
    for (int t = 0; t < art::kKiteTails; ++t)
        EXPECT_GT(art::make_kite_tail(t)->triangle_count(), 0u) << t;
}

TEST(CityArt, ThreeEnvironmentsWithTheirOwnLooksAndRoomForTheFlyers) {
    const auto& looks = art::city_looks();
    std::set<std::string> names;
    // Equal names would merge in the set, so a size of 3 proves them distinct. The play scene test
    // relies on this when it looks up the cities by name.
    for (const art::CityLook& l : looks) names.insert(l.name);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_NE(looks[0].palette[0], looks[1].palette[0]);
    EXPECT_NE(looks[1].palette[0], looks[2].palette[0]);
    EXPECT_GE(art::flyer_roofs().size(), 5u);
}

// ---- the play scene ----

TEST(PlayAreaScenery, ComputerKitesWindBirdsAndOneCityAroundThePlayersRoof) {
    World w(3);
    // The systems and the scene registrations come before the load, which picks the scene by its
    // registered name.
    w.engine.add_system<eng::Input>();
    w.engine.add_system<eng::PhysicsWorld>();
    register_scenes(w.engine);
    w.engine.load_scene_now("PlayArea");
    w.step(60);
    // The scene places one computer kite for each flyer roof, so changing the roof list changes
    // the expected count along with it.
    EXPECT_EQ(AI_FlyingKite::Live().size(), art::flyer_roofs().size());
    for (AI_FlyingKite* k : AI_FlyingKite::Live()) {
        // A kite without its flyer must end the test here, because the next line goes through the
        // pointer.
        ASSERT_NE(k->AI_Character, nullptr);
        EXPECT_EQ(k->AI_Character->get<Flyer_Animator>()->Current(), Flyer_Animator::kHoldingFirki);
    }
    // The look names double as the names of the city objects. A name that is not found adds
    // nothing, so a total of 1 means that one city is present and switched on.
    int cities = 0;
    for (const art::CityLook& l : art::city_looks())
        if (eng::Object* c = w.engine.active_scene().find_any(l.name))
            cities += c->active_self() ? 1 : 0;
    EXPECT_EQ(cities, 1);
    eng::Object* wind = w.engine.find("Wind_TXT");
    ASSERT_NE(wind, nullptr);
    EXPECT_NE(wind->get<eng::Text>()->text().find(" KM/H"), std::string::npos);
    EXPECT_NE(w.engine.find("Bird_1"), nullptr);
    EXPECT_NE(w.engine.find("Ground"), nullptr);
    EXPECT_EQ(w.engine.find("Ground")->tag(), "Ground");
}
