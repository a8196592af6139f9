/*
 * Drives the scene router, the mode-dependent play panel and the back key through a real engine,
 * with an in-memory store in place of saved settings. The router tests write request keys, load
 * the "Loading" scene and count frames until another scene takes over, or read what was asked of
 * the recorded room service. The panel test toggles one object to see when its mode is read. The
 * back-key tests press and release Escape frame by frame and watch which panel changes and how
 * often the click plays.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/input/input.h"
#include "platform/net/offline_client.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "presentation/Sound_Manager.h"
#include "scenes/loading_scene.h"
#include "state/BACK_PRESSED.h"
#include "state/LVL_ModeCheck.h"
#include "state/Loading_Script.h"
#include "state/PrefKeys.h"

namespace {

// The room service as the router sees it: it only records the room-wide loads.
struct RecordingClient : eng::OfflineClient {
    std::vector<std::string> loads;
    void load_level(const std::string& scene) override { loads.push_back(scene); }
};

// The real "Loading" scene between stand-ins for the scenes it routes to. Each
// stand-in has one object named after its scene.
struct Router : testing::Test {
    eng::MemoryPrefStore store;
    RecordingClient client;
    // The scope holds pointers to the store and the client, so both are declared before it and
    // outlive it.
    eng::ServicesScope services{{.prefs = &store, .multiplayer = &client}};
    std::unique_ptr<eng::Engine> engine;
    // An alias, not a copy: it shows the loads recorded after the fixture was built.
    std::vector<std::string>& room_loads = client.loads;

    void SetUp() override {
        engine = std::make_unique<eng::Engine>();
        engine->add_system<eng::Input>();
        for (const char* name : {"HomeScreen", "PlayArea", "PlayArea_OfflineRoom", "Start"})
            engine->register_scene(
                name, [name](eng::Scene& s) { s.create(std::string(name) + "_Root"); });
        engine->register_scene("Loading", build_loading);
        engine->load_scene_now("Start");
    }
    // The engine goes while the store and the room service are still in scope, so nothing in its
    // scenes can outlive the services it was given.
    void TearDown() override { engine.reset(); }
    // Loads "Loading" as a scene does and counts frames until `scene` is active
    // (frame 1 is the one at whose end "Loading" opens); -1 when it never is.
    int frames_until(const std::string& scene, int limit = 200) {
        engine->load_scene("Loading");
        for (int f = 1; f <= limit; ++f) {
            // The wanted scene may already be active when the wait begins, as in a second trip
            // home. The frame comes before the comparison, and "Loading" has replaced the old
            // scene by its end, so the old one is not taken for an arrival.
            engine->frames(1);
            if (engine->active_scene().name() == scene) return f;
        }
        return -1;
    }
    // Looks the router up anew on each call, because every load of "Loading" builds another one;
    // null when the object or its behaviour is not there.
    Loading_Script* router() {
        eng::Object* o = engine->find("Loading_Script");
        return o ? o->get<Loading_Script>() : nullptr;
    }
};

// One row of the routing table: the three request keys as stored before the trip, the scene that
// must become active, and the value ONLINE_MODE must have afterwards. The request text also names
// the test case, so it must be unique and made of letters, digits or underscores.
struct Route {
    const char* request;
    int CHK_HOME, ONLINE_MODE, OFFLINE_ROOM_JOIN;
    const char* scene;
    int ONLINE_MODE_after;
};

class RouterRoutes : public Router, public testing::WithParamInterface<Route> {};

}  // namespace

TEST_P(RouterRoutes, TakesTheRouteOfItsTableAndClearsCHK_HOME) {
    const Route& r = GetParam();
    store.set_int(keys::CHK_HOME, r.CHK_HOME);
    store.set_int(keys::ONLINE_MODE, r.ONLINE_MODE);
    store.set_int(keys::OFFLINE_ROOM_JOIN, r.OFFLINE_ROOM_JOIN);
    // These two belong to the play scene. They get values other than 0 and 1 so that a router that
    // cleared them or put them back to a first value would be noticed below.
    store.set_int(keys::MODE_SELECT, 2);
    store.set_int(keys::LVL_NO, 4);
    int f = frames_until(r.scene);
    ASSERT_GT(f, 0) << r.request << ": never reached " << r.scene;
    EXPECT_EQ(store.get_int(keys::CHK_HOME), 0);
    EXPECT_EQ(store.get_int(keys::ONLINE_MODE), r.ONLINE_MODE_after);
    EXPECT_EQ(store.get_int(keys::MODE_SELECT), 2)
        << "the router leaves the play scene's keys alone";
    EXPECT_EQ(store.get_int(keys::LVL_NO), 4);
    EXPECT_TRUE(room_loads.empty());
}

// The rows fix the order of the decisions. GoHomeFromARoom sets all three keys and still goes
// home, so CHK_HOME is decided first and ONLINE_MODE stays 1. With ONLINE_MODE 0 the join flag is
// ignored. Only with both room keys at 1 is the AI room opened, and ONLINE_MODE is then cleared to
// 0. An online match (1 and 0) has its own test, because it never makes a scene active here.
INSTANTIATE_TEST_SUITE_P(
    Table, RouterRoutes,
    testing::Values(Route{"Restart", 0, 0, 0, "PlayArea", 0},
                    Route{"GoHome", 1, 0, 0, "HomeScreen", 0},
                    Route{"GoHomeFromARoom", 1, 1, 1, "HomeScreen", 1},
                    Route{"QuickOrLevelMode", 0, 0, 0, "PlayArea", 0},
                    Route{"OfflineModeWinsOverTheAiRoomFlag", 0, 0, 1, "PlayArea", 0},
                    Route{"JoinTheAiRoom", 0, 1, 1, "PlayArea_OfflineRoom", 0}),
    [](const testing::TestParamInfo<Route>& i) { return std::string(i.param.request); });

TEST_F(Router, AnOnlineMatchGoesThroughTheRoomServiceAndStaysOnTheBar) {
    store.set_int(keys::ONLINE_MODE, 1);
    store.set_int(keys::OFFLINE_ROOM_JOIN, 0);
    store.set_int(keys::CHK_HOME, 0);
    // Opening "Loading" takes 1 frame and filling the bar 99 more, so 150 frames leave about 50 in
    // which a wrong local load would show itself.
    EXPECT_EQ(frames_until("PlayArea", 150), -1);
    EXPECT_EQ(engine->active_scene().name(), "Loading");
    // Exactly one request in all those frames: the router must not ask again on every frame it
    // waits with a full bar.
    ASSERT_EQ(room_loads.size(), 1u);
    EXPECT_EQ(room_loads[0], "PlayArea_IND_Online");
    EXPECT_EQ(store.get_int(keys::ONLINE_MODE), 1) << "nothing is released for the online room";
    EXPECT_EQ(router()->async, nullptr);
    EXPECT_FLOAT_EQ(router()->counter, 99);
}

TEST_F(Router, APlaySceneBecomesActiveNoSoonerThan99FramesAfterLoadingOpened) {
    store.set_int(keys::ONLINE_MODE, 0);
    engine->load_scene("Loading");
    engine->frames(1);
    ASSERT_EQ(engine->active_scene().name(), "Loading");
    Loading_Script* ls = router();
    ASSERT_NE(ls, nullptr);
    const eng::Image* bar = ls->Fill_Bar;
    ASSERT_NE(bar, nullptr);
    // After f frames the counter is f and the bar f / 100, so the last pass sees 98 and 0.98. The
    // next frame is the 99th, and the play scene must be active at its end.
    for (int f = 1; f < 99; ++f) {
        engine->frames(1);
        ASSERT_EQ(engine->active_scene().name(), "Loading")
            << "active after only " << f << " frames";
        EXPECT_FLOAT_EQ(ls->counter, static_cast<float>(f));
        EXPECT_FLOAT_EQ(bar->fill_amount, f / 100.0f) << "the bar fills frame by frame";
    }
    engine->frames(1);
    EXPECT_EQ(engine->active_scene().name(), "PlayArea");
}

TEST_F(Router, TheHomeSceneBecomesActiveAsSoonAsItHasLoaded) {
    store.set_int(keys::CHK_HOME, 1);
    int f = frames_until("HomeScreen");
    EXPECT_GT(f, 0);
    // Frame 1 opens "Loading", which leaves at most three for the home scene; waiting for the bar
    // here would take about a hundred.
    EXPECT_LE(f, 4);
}

TEST_F(Router, AfterGoingHomeARestartReturnsToThePlayScene) {
    store.set_int(keys::CHK_HOME, 1);
    // CHK_HOME is 1 only for this first trip. If the router left it set, the second wait would end
    // in the home scene again and return -1.
    ASSERT_GT(frames_until("HomeScreen"), 0);
    // A restart writes nothing: the cleared CHK_HOME routes back to the play scene.
    EXPECT_GT(frames_until("PlayArea"), 0);
}

TEST_F(Router, TheRouterSetsNormalTimeAndStartsTheMenuMusicOnlyWhenMusicIsOn) {
    store.set_float(keys::MUSIC_VOLUME, 0.6f);
    store.set_int(keys::CHK_HOME, 1);
    // This first trip provides the manager that both passes below are compared with.
    ASSERT_GT(frames_until("HomeScreen"), 0);
    Sound_Manager* sm = Sound_Manager::instance;
    ASSERT_NE(sm, nullptr);
    struct Pass {
        int music;
        float bg_volume;
    };
    // MUSIC is an off switch: 1 means silent and 0 means playing. With MUSIC_VOLUME at 0.6 the
    // background source is expected at 0.3 when music is on. The silent pass runs first, and
    // BG_Stop precedes each pass so that its result does not rest on music started earlier.
    for (Pass pass : {Pass{1, 0.0f}, Pass{0, 0.3f}}) {
        sm->BG_Stop();
        store.set_int(keys::MUSIC, pass.music);
        // The trip has to finish with the time scale at 0, so the router may not depend on scaled
        // time to get through its frames.
        engine->time().set_time_scale(0);  // a paused game asked to go home
        store.set_int(keys::CHK_HOME, 1);
        ASSERT_GT(frames_until("HomeScreen"), 0);
        EXPECT_EQ(engine->time().time_scale(), 1);
        EXPECT_EQ(Sound_Manager::instance, sm) << "the first manager survives every pass";
        EXPECT_FLOAT_EQ(sm->BG_Sound->volume, pass.bg_volume) << "MUSIC " << pass.music;
    }
}

TEST_F(Router, TheLoadingSceneLooksFinished) {
    store.set_int(keys::ONLINE_MODE, 0);
    engine->load_scene("Loading");
    engine->frames(1);
    for (const char* name :
         {"Loading_BG", "Title_TXT", "Fill_Bar", "Fill_Bar_Track", "Tip_TXT", "Loading_TXT"})
        EXPECT_NE(engine->find(name), nullptr) << name;
    // The bar the behaviour drives must be the image on the visible object; otherwise the counter
    // would advance while the screen stood still.
    EXPECT_EQ(router()->Fill_Bar, engine->find("Fill_Bar")->get<eng::Image>());
    EXPECT_NE(engine->find("SOUND"), nullptr);
}

TEST(LVL_ModeCheck, ShowsTheHighScoreInQuickModeAndTheTimeInLevelMode) {
    for (int mode : {1, 2}) {
        eng::MemoryPrefStore store;
        eng::ServicesScope services{{.prefs = &store}};
        store.set_int(keys::MODE_SELECT, mode);
        eng::Engine engine;
        eng::Object& panel = engine.create("Panel");
        // The panel is inactive while the behaviour is added and given its two objects, so its
        // first enabling, which makes the decision, finds both pointers set.
        panel.set_active(false);
        eng::Object& hs = engine.create("Highscore_Obj", &panel);
        eng::Object& time = engine.create("Time_Obj", &panel);
        auto& check = panel.add<LVL_ModeCheck>();
        check.Highscore_Obj = &hs;
        check.Time_Obj = &time;
        panel.set_active(true);
        EXPECT_EQ(hs.active_self(), mode == 1);
        EXPECT_EQ(time.active_self(), mode != 1);
        // Only the first enabling decides.
        store.set_int(keys::MODE_SELECT, 3 - mode);
        // 3 - mode swaps 1 and 2, so a decision taken again on this second enabling would flip
        // which object is shown.
        panel.set_active(false);
        panel.set_active(true);
        EXPECT_EQ(hs.active_self(), mode == 1);
    }
}

namespace {

// A home scene's panels with the back-key behaviour and a recorded click.
struct BackKey : testing::Test {
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::RecordingAudioBackend backend;  // outlives the engine that plays through it
    eng::Engine engine;
    eng::Input* input = nullptr;
    eng::Object *exit = nullptr, *home = nullptr, *other = nullptr;
    // The index is the order of closing: when several dialogs are open, the lowest goes first.
    std::array<eng::Object*, 8> dialogs{};

    void SetUp() override {
        input = &engine.add_system<eng::Input>();
        // The UI closes the panel on top before the behaviour sees the key.
        engine.add_system<eng::UiSystem>();
        eng::Object& canvas = engine.create("Canvas");
        home = &engine.create("HomeScreen_Can", &canvas);
        exit = &engine.create("Exit_Can", &canvas);
        other = &engine.create("KiteSelect_Can", &canvas);
        for (int i = 0; i < 8; ++i) {
            dialogs[i] = &engine.create("Dialog_" + std::to_string(i), &canvas);
            dialogs[i]->set_active(false);
        }
        exit->set_active(false);
        other->set_active(false);
        auto& bp = canvas.add<BACK_PRESSED>();
        bp.Exit_Can = exit;
        bp.HomeScreen_Can = home;
        bp.All_Dialog_Obj = dialogs;
        // One frame with no key down lets the behaviour start before a test sends its first press.
        engine.frames(1);
    }
    // One complete key stroke. The frame after the release lets the input see the key up, so that
    // the next call counts as a new press and not as the same one held on.
    void back() {
        input->press_key(eng::Key::Escape);
        engine.frames(1);
        input->release_key(eng::Key::Escape);
        engine.frames(1);
    }
};

}  // namespace

// Each press must change one thing at most. With dialog 5 open the press closes it and leaves the
// exit panel shut, and with 2 and 6 open it takes two presses to close both. The state carries
// over from step to step, so each step relies on the earlier ones having closed what they opened.
TEST_F(BackKey, OpensTheExitPanelOnlyFromTheMainPanelWithNoDialogAndASecondPressClosesIt) {
    back();
    EXPECT_TRUE(exit->active_self());
    back();
    EXPECT_FALSE(exit->active_self());
    // A dialog is open: the back key closes it instead.
    dialogs[5]->set_active(true);
    back();
    EXPECT_FALSE(exit->active_self());
    EXPECT_FALSE(dialogs[5]->active_self());
    // Two dialogs: the lower index goes first.
    dialogs[2]->set_active(true);
    dialogs[6]->set_active(true);
    back();
    EXPECT_FALSE(dialogs[2]->active_self());
    EXPECT_TRUE(dialogs[6]->active_self());
    back();
    EXPECT_FALSE(dialogs[6]->active_self());
    // Another home panel is in front (the main panel hidden): nothing happens.
    home->set_active(false);
    other->set_active(true);
    back();
    EXPECT_FALSE(exit->active_self());
    EXPECT_TRUE(other->active_self());
    // Holding the key is one press.
    home->set_active(true);
    input->press_key(eng::Key::Escape);
    engine.frames(5);
    EXPECT_TRUE(exit->active_self());
}

// Plays are counted over the whole test: opening the exit panel, closing it and closing a dialog
// make 3, and the count must stay there through the two presses that follow.
TEST_F(BackKey, EveryPanelTheKeyChangesPlaysTheClick) {
    // The click source alone, on the object the behaviour looks up.
    eng::Object& sound = engine.create("SOUND");
    auto& sm = sound.add<Sound_Manager>();
    auto& click = sound.add<eng::AudioSource>();
    click.clip = std::make_shared<eng::AudioClip>("click", 0.1, nullptr);
    sm.BT_Sound = &click;
    engine.add_system<eng::AudioSystem>(backend);
    back();  // opens the exit panel
    back();  // closes it
    dialogs[0]->set_active(true);
    back();  // closes the dialog
    home->set_active(false);
    back();  // nothing to do: no click
    EXPECT_EQ(backend.plays_of("click"), 3);
    // As with MUSIC, 1 means off. The exit panel still opens, which shows that only the click
    // depends on this key.
    store.set_int(keys::SOUND, 1);
    home->set_active(true);
    back();
    EXPECT_TRUE(exit->active_self());
    EXPECT_EQ(backend.plays_of("click"), 3) << "with SOUND off the panel opens silently";
}
