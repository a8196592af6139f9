#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/sequence.h"

using namespace eng;

namespace {

std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// Writes its hooks into the log under its object's name.
struct Probe : Component {
    void on_created() override { note("created " + object().name()); }
    void on_app_quit() override { note("quit " + object().name()); }
    void on_destroyed() override { note("destroyed " + object().name()); }
};

using Keeper = test::FirstInstanceKeeper;

Task tick_forever(int* n) {
    for (;;) {
        co_await next_frame();
        ++*n;
    }
}

// Sets `*done` after `seconds` of real time.
Task done_after_real(double seconds, bool* done) {
    co_await wait_real(seconds);
    *done = true;
}

// Counts the systems' quit hook (where the save is committed).
struct QuitCounter : System {
    int quits = 0;
    void app_quit(Engine&) override {
        ++quits;
        note("system quit");
    }
};

struct RestartScene : testing::Test {
    std::vector<std::string> log;
    Engine engine;
    QuitCounter& counter = engine.add_system<QuitCounter>();
    int ticks = 0, timer_calls = 0;

    void SetUp() override {
        g_log = &log;
        Keeper::instance = nullptr;
        engine.register_scene("Home", [](Scene& s) {
            s.create("Menu").add<Probe>();
            Object& sound = s.create("SOUND");
            sound.add<Keeper>();
            sound.add<Probe>();
            Object& hidden = s.create("Hidden");
            hidden.add<Probe>();
            hidden.set_active(false);
        });
        engine.register_scene("Play", [](Scene& s) { s.create("Field").add<Probe>(); });
    }
    void TearDown() override { g_log = nullptr; }

    int count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    size_t index_of(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) - log.begin();
    }
};

}  // namespace

TEST_F(RestartScene, QuitHooksRunOnceThenEveryObjectOfBothScenesIsDestroyed) {
    engine.load_scene_now("Home");
    engine.load_scene("Play");
    engine.frames(2);
    ASSERT_EQ(engine.active_scene().name(), "Play");
    ASSERT_NE(engine.persistent_scene().find("SOUND"), nullptr);
    log.clear();

    engine.restart_app("Home");

    EXPECT_EQ(counter.quits, 1);
    EXPECT_EQ(count("quit Field"), 1);
    EXPECT_EQ(count("quit SOUND"), 1);
    EXPECT_EQ(count("destroyed Field"), 1);
    EXPECT_EQ(count("destroyed SOUND"), 1);
    // Every quit hook (and the commit after them) comes before the first destruction.
    EXPECT_LT(index_of("quit SOUND"), index_of("destroyed Field"));
    EXPECT_LT(index_of("system quit"), index_of("destroyed Field"));
    // The first scene is built again as at start, with a fresh keeper.
    EXPECT_LT(index_of("destroyed SOUND"), index_of("created SOUND"));
    EXPECT_EQ(count("created Menu"), 1);
    EXPECT_EQ(engine.active_scene().name(), "Home");
    ASSERT_NE(Keeper::instance, nullptr);
    EXPECT_EQ(&Keeper::instance->object(), engine.persistent_scene().find("SOUND"));
    EXPECT_EQ(engine.persistent_scene().roots().size(), 1u);
    EXPECT_EQ(engine.find("Field"), nullptr);
    EXPECT_EQ(engine.restart_count(), 1);
}

TEST_F(RestartScene, NeverCreatedObjectsGetNoHooksAndOnlyLiveOnesQuit) {
    engine.load_scene_now("Home");
    engine.frames(1);
    log.clear();
    engine.restart_app("Home");
    EXPECT_EQ(count("quit Hidden"), 0);
    EXPECT_EQ(count("destroyed Hidden"), 0);
    EXPECT_EQ(count("quit Menu"), 1);
    EXPECT_EQ(count("destroyed Menu"), 1);
}

TEST_F(RestartScene, SequencesTimersClocksAndPendingWorkAreGone) {
    engine.load_scene_now("Home");
    Object* menu = engine.find("Menu");
    ASSERT_NE(menu, nullptr);
    Probe* probe = menu->get<Probe>();
    start_sequence(*probe, tick_forever(&ticks));
    engine.scheduler().add_timer(
        *probe, [this] { ++timer_calls; }, 0.1, 0.1);
    engine.time().set_time_scale(0.5);
    engine.frames(60);
    ASSERT_GT(ticks, 0);
    ASSERT_GT(timer_calls, 0);
    ASSERT_GT(engine.time().now(), 0.4);

    // Work left for the end of a frame that never comes before the restart.
    engine.destroy(*engine.persistent_scene().find("SOUND")->get<Probe>());
    engine.load_scene("Play");
    const int ticks_before = ticks, timers_before = timer_calls;

    engine.restart_app("Home");
    EXPECT_EQ(engine.time().now(), 0);
    EXPECT_EQ(engine.time().real_time(), 0);
    EXPECT_EQ(engine.time().frame_count(), 0);
    EXPECT_EQ(engine.time().time_scale(), 1);

    engine.frames(60);
    EXPECT_EQ(ticks, ticks_before);
    EXPECT_EQ(timer_calls, timers_before);
    EXPECT_EQ(engine.scheduler().sequence_count(), 0u);
    // The old scene's pending load was dropped with it.
    EXPECT_EQ(engine.active_scene().name(), "Home");
    // The new keeper's probe was never asked to go.
    ASSERT_NE(engine.persistent_scene().find("SOUND"), nullptr);
    EXPECT_NE(engine.persistent_scene().find("SOUND")->get<Probe>(), nullptr);
}

TEST_F(RestartScene, RestartHooksRunBetweenTheTearDownAndTheFirstScene) {
    engine.load_scene_now("Home");
    engine.add_restart_hook([] { note("restart hook"); });
    log.clear();
    engine.restart_app("Home");
    engine.restart_app("Home");
    EXPECT_EQ(count("restart hook"), 2);
    EXPECT_LT(index_of("destroyed Menu"), index_of("restart hook"));
    EXPECT_LT(index_of("restart hook"), index_of("created Menu"));
    EXPECT_EQ(counter.quits, 2);
    EXPECT_EQ(engine.restart_count(), 2);
}

// What a restart hook builds (the ad layer, with its loads on the real clock) starts
// on the new clock, as it would in a new process: a wait of 2 s set there ends 2 s in.
TEST_F(RestartScene, WaitsSetByARestartHookRunOnTheNewClock) {
    engine.load_scene_now("Home");
    engine.frames(600);  // ten seconds of the old run
    ASSERT_GT(engine.time().real_time(), 9.9);
    bool done = false;
    engine.add_restart_hook([&] {
        Object& o = engine.persistent_scene().create("Hooked");
        start_sequence(o.add<Probe>(), done_after_real(2, &done));
    });
    engine.restart_app("Home");
    engine.frames(119);
    EXPECT_FALSE(done);
    engine.frames(2);
    EXPECT_TRUE(done) << "the wait was measured on the old clock";
}
