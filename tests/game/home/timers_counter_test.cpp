// The free-reward cool-downs: the timer keeper on the "SOUND" object, the button
// driver on "Main Camera" and the countdown labels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "home/Counter.h"
#include "home/Enable_Time_Lbl.h"
#include "home/FreeCoin_Enable_Disable.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/device/wall_clock.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/sound_object.h"
#include "state/PrefKeys.h"

namespace {

// Tests three reward cool-downs, each kept in the preference store as the seconds left. Counter
// lowers the values frame by frame and takes off the time spent away, using a stored exit time and
// a flag; the button driver and the labels read the same store and set locks, pulses, badge and
// text from it. Tests fill the store, call start() and step frames, and since the store outlives
// the engine they can quit, shift the wall clock and start again. Index k here matches buttons[k]
// and labels[k].
const char* const kTimer[3] = {keys::FREECOIN_ENABLE_TIME, keys::FREECOIN_ENABLE_TIME_2,
                               keys::FREECOIN_ENABLE_TIME_3};
// The expected values below take off one of these for each frame run, so it has to equal the
// engine's frame step.
constexpr float kFrame = 1.0f / 60;

// A home scene in miniature: the real "SOUND" object, and "Main Camera" with the
// button driver wired to three buttons, their countdowns and the wheel button.
struct TimersTest : testing::Test {
    // The store, the services and the audio backend are declared before the engine that uses them,
    // so they outlive it.
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::RecordingAudioBackend backend;
    std::unique_ptr<eng::Engine> engine;
    // These pointers reach into the loaded scene. Each start() fills them anew, and they are valid
    // only until the engine is reset.
    FreeCoin_Enable_Disable* driver = nullptr;
    eng::Button* buttons[3] = {};
    eng::Text* labels[3] = {};
    eng::Object* badge = nullptr;
    eng::Button* spin = nullptr;

    void SetUp() override {
        // The clock shift is shared by the whole process, so it is cleared before and after each
        // test.
        eng::reset_wall_clock();
        // A value of 1 marks the first run as done; otherwise the keeper would clear the first
        // timer at the start.
        store.set_int(keys::One_Time_SET, 1);
        store.set_int(keys::IND_PAK_MODE_SELECT, 1);
    }
    void TearDown() override {
        // The engine goes first, while the store and the shifted clock are still as the test left
        // them.
        engine.reset();
        eng::reset_wall_clock();
    }
    // Starts the app: a new engine and its first scene, with the store as it is.
    void start() {
        // The new engine is made before the pointer drops an old one, so tests that start more
        // than once reset it first to avoid two engines at a time.
        engine = std::make_unique<eng::Engine>();
        engine->add_system<eng::AudioSystem>(backend);
        engine->register_scene("HomeScreen", [this](eng::Scene& s) {
            build_sound_object(s);
            eng::Object& cam = s.create("Main Camera");
            driver = &cam.add<FreeCoin_Enable_Disable>();
            for (int k = 0; k < 3; ++k) {
                eng::Object& b = s.create("BT_FreeCoin_" + std::to_string(k + 1));
                buttons[k] = &b.add<eng::Button>();
                // Only the first two buttons pulse, so the driver also has to cope with a button
                // that has no tween.
                if (k < 2) b.add<eng::PulseTween>(1.1f, 0.5f);
                // The label's object name is what selects its timer, so the number in it has to
                // match the button's.
                eng::Object& l = s.create("FreeCoin_TIMER_TXT" + std::to_string(k + 1), &b);
                labels[k] = &l.add<eng::Text>();
                l.add<Enable_Time_Lbl>();
            }
            driver->BT_FreeCoin_1 = buttons[0];
            driver->BT_FreeCoin_2 = buttons[1];
            driver->BT_FreeCoin_3 = buttons[2];
            driver->freecoinTime_obj_1 = &labels[0]->object();
            driver->freecoinTime_obj_2 = &labels[1]->object();
            driver->freecoinTime_obj_3 = &labels[2]->object();
            eng::Object& spin_bt = s.create("Spin_BT");
            spin = &spin_bt.add<eng::Button>();
            badge = &s.create("Spin_Notify_Obj", &spin_bt);
            driver->Spin_BT = &spin_bt;
            driver->Spin_Notify_Obj = badge;
        });
        engine->load_scene_now("HomeScreen");
    }
    // Quits the app as a player does: quit hooks, then everything is gone.
    void quit() {
        // The quit hooks record the exit, so they have to run before the engine is destroyed.
        // Tests that call engine.reset() alone skip them.
        engine->app_quit();
        engine.reset();
    }
    void frames(int n) { engine->frames(n); }
    float timer(int k) const { return store.get_float(kTimer[k]); }
};

}  // namespace

TEST_F(TimersTest, TheKeeperRidesOnTheSoundObjectAndAScheduledRewardStartsAnHour) {
    start();
    frames(1);
    Counter* c = Counter::Find();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(&c->object(), engine->find("SOUND"));
    // Entry k is the method expected to start timer k and no other.
    void (Counter::*disable[3])() = {&Counter::FreeCoin_Disable, &Counter::FreeCoin_Disable_2,
                                     &Counter::FreeCoin_Disable_3};
    for (int k = 0; k < 3; ++k) {
        (c->*disable[k])();
        // After call k the timers 0 to k stand at 3600 and the later ones at 0. No frame runs
        // between the calls, so exact equality holds.
        for (int j = 0; j < 3; ++j) EXPECT_EQ(timer(j), j <= k ? 3600.0f : 0.0f) << k << j;
    }
}

TEST_F(TimersTest, TheFirstRunClearsTheShopTimerOnce) {
    store.set_int(keys::One_Time_SET, 0);
    store.set_float(keys::FREECOIN_ENABLE_TIME, 50);
    store.set_float(keys::FREECOIN_ENABLE_TIME_2, 50);
    // The away flag is raised with no exit time stored: it has to be cleared without taking
    // anything off.
    store.set_int(keys::FOUCUS_SSS, 1);
    start();
    frames(1);
    EXPECT_EQ(store.get_int(keys::One_Time_SET), 1);
    EXPECT_EQ(store.get_int(keys::FOUCUS_SSS), 0);
    EXPECT_EQ(timer(0), 0.0f);
    // The second timer loses one ordinary frame, 50 - 1/60, which shows that neither the first-run
    // reset nor any away time touched it.
    EXPECT_FLOAT_EQ(timer(1), 50 - kFrame) << "only the shop's timer is cleared";
}

TEST_F(TimersTest, TimersRunDownOnScaledTimeAndStopAtZero) {
    // 60 frames take off one second and leave 0.5; the last 60 would reach -0.5, so the timer has
    // to stop at 0.
    store.set_float(kTimer[0], 1.5f);
    store.set_float(kTimer[1], -4);
    start();
    frames(60);
    EXPECT_NEAR(timer(0), 0.5f, 1e-4);
    EXPECT_EQ(timer(1), 0.0f) << "a value below zero is clamped on the next frame";
    engine->time().set_time_scale(0);
    frames(60);
    EXPECT_NEAR(timer(0), 0.5f, 1e-4) << "time scale 0 holds the timers";
    engine->time().set_time_scale(1);
    frames(60);
    EXPECT_EQ(timer(0), 0.0f);
}

TEST_F(TimersTest, TimeInTheBackgroundIsTakenOffInWholeSeconds) {
    struct Case {
        double away;  // seconds the clock moves while the app is away
        float taken;  // seconds taken off the timers
    };
    // The clock set back while away lengthens the cool-down by the same amount. (The
    // real clock runs on by microseconds meanwhile, so the shifts sit off the
    // whole seconds they truncate to.)
    for (Case c : {Case{600, 600}, {600.9, 600}, {59.99, 59}, {-300.5, -300}}) {
        // The three timers cover a long cool-down, one already finished, and one that a long
        // absence uses up.
        store.set_float(kTimer[0], 1800);
        store.set_float(kTimer[1], 0);
        store.set_float(kTimer[2], 100);
        start();
        frames(1);
        // The pause stores the time and the resume only prepares the correction; the tests look
        // for it after the next frame.
        engine->app_paused();
        eng::shift_wall_clock(c.away);
        engine->app_resumed();
        frames(1);
        // Two frames have run, one before the pause and one after. For 59.99 s away, 100 - 59
        // leaves 41 less two frames; for 600 s the result is held at 0; for -300.5 s it grows to
        // 400 less two frames, as the fraction is cut towards zero.
        const float expect3 = c.taken >= 100 ? 0.0f : 100 - c.taken - 2 * kFrame;
        EXPECT_NEAR(timer(0), 1800 - c.taken - 2 * kFrame, 1e-3) << c.away;
        EXPECT_EQ(timer(1), 0.0f) << "an available button stays available";
        EXPECT_NEAR(timer(2), expect3, 1e-3) << c.away;
        EXPECT_EQ(store.get_int(keys::FOUCUS_SSS), 0);
        frames(1);
        // The third frame takes off only its own length, so the away time was not subtracted
        // again.
        EXPECT_NEAR(timer(0), 1800 - c.taken - 3 * kFrame, 1e-3) << "applied once";
        // Each case gets a new engine and an unshifted clock, otherwise the shifts would add up.
        engine.reset();
        eng::reset_wall_clock();
    }
}

TEST_F(TimersTest, TenMinutesAwayWithHalfAnHourLeftLeavesTwentyMinutes) {
    store.set_float(kTimer[0], 1800);
    start();
    frames(1);
    engine->app_paused();
    eng::shift_wall_clock(600);
    engine->app_resumed();
    frames(1);
    EXPECT_NEAR(timer(0), 1200 - 2 * kFrame, 1e-3);
    // The label reads the store before the keeper's frame hook: it shows the
    // change a frame later.
    frames(1);
    // About 1199.97 seconds are left, which the label rounds to 1200.
    EXPECT_EQ(labels[0]->text(), "20:00");
    EXPECT_FALSE(buttons[0]->interactable());
}

TEST_F(TimersTest, ASecondPauseBeforeTheNextFrameKeepsTheFirstTime) {
    store.set_float(kTimer[0], 1800);
    start();
    frames(1);
    engine->app_paused();
    const std::string first = store.get_string(keys::EXIT_TIME);
    eng::shift_wall_clock(300);
    engine->app_paused();
    // Keeping the first exit time counts the whole absence, 300 + 300 = 600 s. Overwriting it
    // would lose the first half and leave the timer near 1500.
    EXPECT_EQ(store.get_string(keys::EXIT_TIME), first);
    eng::shift_wall_clock(300);
    engine->app_resumed();
    frames(1);
    EXPECT_NEAR(timer(0), 1800 - 600 - 2 * kFrame, 1e-3);
}

TEST_F(TimersTest, TwoHoursClosedMakesTheButtonAvailableAtTheNextStart) {
    store.set_float(kTimer[0], 3600);
    start();
    // One second of play leaves about 3599, less than the 7200 seconds away, so the next start
    // ends at 0 and not below it.
    frames(60);
    quit();
    // The raised flag tells the next start that there is an absence to work out.
    EXPECT_EQ(store.get_int(keys::FOUCUS_SSS), 1);
    eng::shift_wall_clock(7200);
    start();
    frames(1);
    EXPECT_EQ(timer(0), 0.0f);
    // The keeper has already written 0; the extra frame lets the button and its label follow the
    // new value.
    frames(1);
    EXPECT_TRUE(buttons[0]->interactable());
    EXPECT_FALSE(labels[0]->object().active_self());
}

TEST_F(TimersTest, ExitTimeIsStoredAsLocalTicksWithTheKindInTheTopBits) {
    const int64_t ticks = eng::ticks_from_local({2024, 5, 17, 13, 45, 10});
    const std::string text = Counter::Encode_Exit_Time(ticks);
    // The top bit is set in unsigned arithmetic and the result is cast back, so the text is a
    // negative number.
    EXPECT_EQ(text, std::to_string(
                        static_cast<int64_t>(static_cast<uint64_t>(ticks) | (uint64_t{1} << 63))));
    EXPECT_EQ(text[0], '-') << "the local kind sets the sign bit";
    EXPECT_EQ(Counter::Decode_Exit_Time(text), ticks);
    EXPECT_EQ(Counter::Decode_Exit_Time(std::to_string(ticks)), ticks) << "no kind bits";
    // Parsing is strict: empty text, letters, trailing characters, a leading space, a number
    // beyond 64 bits and a fraction all give no value instead of a partial one.
    for (const char* bad : {"", "abc", "12x", " 12", "99999999999999999999", "1.5"})
        EXPECT_FALSE(Counter::Decode_Exit_Time(bad).has_value()) << '"' << bad << '"';
}

TEST_F(TimersTest, AnUnreadableExitTimeGrantsNoAwayTime) {
    for (const char* bad : {"", "garbage"}) {
        store.set_float(kTimer[0], 1800);
        store.set_string(keys::EXIT_TIME, bad);
        store.set_int(keys::FOUCUS_SSS, 1);
        start();
        frames(1);
        // Only the ordinary frame is taken off, although the flag claimed an absence.
        EXPECT_FLOAT_EQ(timer(0), 1800 - kFrame) << '"' << bad << '"';
        EXPECT_EQ(store.get_int(keys::FOUCUS_SSS), 0) << "not tried again";
        engine.reset();
    }
}

TEST_F(TimersTest, ACoolingButtonIsLockedShowsItsCountdownAndStopsPulsing) {
    // Timer 1 is left at 0, so the middle button shows the available state beside two cooling
    // ones.
    store.set_float(kTimer[0], 1200);
    store.set_float(kTimer[2], 30);
    start();
    frames(2);
    auto pulse = [&](int k) { return buttons[k]->object().get<eng::PulseTween>(); };
    EXPECT_FALSE(buttons[0]->interactable());
    EXPECT_TRUE(labels[0]->object().active_self());
    EXPECT_FALSE(pulse(0)->playing());
    EXPECT_EQ(buttons[0]->object().local_scale().x, 1.0f) << "killed back to rest";
    EXPECT_TRUE(buttons[1]->interactable()) << "the level select's button is its own";
    EXPECT_FALSE(labels[1]->object().active_self());
    EXPECT_TRUE(pulse(1)->playing());
    EXPECT_FALSE(buttons[2]->interactable());
    EXPECT_TRUE(labels[2]->object().active_self());
    // Writing 0 straight into the store is enough: the driver reads the value again as frames run,
    // whoever changed it.
    store.set_float(kTimer[0], 0);
    frames(1);
    EXPECT_TRUE(buttons[0]->interactable());
    EXPECT_FALSE(labels[0]->object().active_self());
    EXPECT_TRUE(pulse(0)->playing());
}

TEST_F(TimersTest, TheWheelButtonClosesOnlyWhenBothKindsAreCompleteAndTheBadgeSooner) {
    struct Case {
        int kites, reels, spins;
        bool badge, wheel;
    };
    for (Case c : {Case{0, 0, 1, true, true},
                   {14, 14, 1, true, true},
                   {15, 3, 1, false, true},
                   {3, 15, 1, false, true},
                   {15, 15, 1, false, false},
                   {2, 2, 0, false, true}}) {
        for (int n = 1; n <= 15; ++n) {
            // All 15 items are written in every case, because the store carries over and a smaller
            // count has to clear what the case before it set.
            store.set_int(keys::KITE_BUY(n, 1), n <= c.kites ? 1 : 0);
            store.set_int(keys::REEL_BUY(n, 1), n <= c.reels ? 1 : 0);
            // The other country's inventory does not count.
            store.set_int(keys::KITE_BUY(n, 2), 1);
            store.set_int(keys::REEL_BUY(n, 2), 1);
        }
        store.set_int(keys::TOTAL_SPIN, c.spins);
        start();
        frames(1);
        EXPECT_EQ(driver->TEMP_Kite, c.kites);
        EXPECT_EQ(driver->TEMP_Reel, c.reels);
        // The badge needs a spin in hand and neither kind complete: 15 kites with 3 reels already
        // hide it, and so do 0 spins. The wheel stays open in both cases and locks only at 15 and
        // 15.
        EXPECT_EQ(badge->active_self(), c.badge) << c.kites << "/" << c.reels << "/" << c.spins;
        EXPECT_EQ(spin->interactable(), c.wheel) << c.kites << "/" << c.reels;
        engine.reset();
    }
}

TEST_F(TimersTest, ADriverWithoutWidgetsSkipsOnlyTheStepsThatNeedThem) {
    start();
    // This second driver lives in the same scene with none of its widget pointers set, so its
    // frame updates have to get past the missing ones.
    auto& bare = engine->create("Bare").add<FreeCoin_Enable_Disable>();
    store.set_float(kTimer[0], 10);
    for (int n = 1; n <= 4; ++n) store.set_int(keys::KITE_BUY(n, 1), 1);
    frames(2);
    bare.Check_All_Kite_Reel_Purchased_OR_NOT();
    EXPECT_EQ(bare.TEMP_Kite, 4) << "the count still runs";
    EXPECT_FALSE(buttons[0]->interactable()) << "the wired driver is not disturbed";
}

TEST(TimerLabel, ShowsMinutesAndSecondsRoundedToTheSecond) {
    // Rounding comes before the split: 59.6 becomes 60 and reads 01:00, while 59.4 reads 00:59. A
    // positive value that rounds to nothing, such as 0.3, still shows 00:00; only zero and below
    // give empty text. Minutes are not turned into hours, so 6000 reads 100:00.
    struct Case {
        float left;
        const char* text;
    };
    // Rounded as a whole: the last half second of a minute reads as the next
    // minute, never ":60".
    for (Case c : {Case{3600, "60:00"},
                   {3599.6f, "60:00"},
                   {3599.4f, "59:59"},
                   {1200, "20:00"},
                   {59.6f, "01:00"},
                   {59.4f, "00:59"},
                   {61, "01:01"},
                   {0.3f, "00:00"},
                   {6000, "100:00"},
                   {0, ""},
                   {-2, ""}})
        EXPECT_EQ(Enable_Time_Lbl::Format(c.left), c.text) << c.left;
}

TEST(TimerLabel, TheObjectNameChoosesTheTimer) {
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    {
        eng::Engine engine;
        store.set_float(keys::FREECOIN_ENABLE_TIME, 100);
        store.set_float(keys::FREECOIN_ENABLE_TIME_2, 200);
        store.set_float(keys::FREECOIN_ENABLE_TIME_3, 300);
        struct Case {
            const char* name;
            float timer;
        };
        for (Case c : {Case{"FreeCoin_TIMER_TXT1", 100},
                       {"FreeCoin_TIMER_TXT2", 200},
                       {"FreeCoin_TIMER_TXT3", 300},
                       {"Other_TXT", 0}}) {
            eng::Object& o = engine.create(c.name);
            // The text starts as "old" so that the empty result for the unknown name proves the
            // label wrote it.
            auto& t = o.add<eng::Text>("old");
            auto& lbl = o.add<Enable_Time_Lbl>();
            engine.frames(1);
            // No keeper is created here, so the timers do not run down and can be compared
            // exactly. A name that matches none of the three gives 0.
            EXPECT_EQ(lbl.secTimer, c.timer) << c.name;
            EXPECT_EQ(t.text(), Enable_Time_Lbl::Format(c.timer)) << c.name;
            // The minutes are rounded down: 100 s gives 1, 200 s gives 3 and 300 s gives 5.
            EXPECT_EQ(lbl.minutes, std::floor(c.timer / 60)) << c.name;
        }
    }
}
