/*
 * Runs short script texts through a ScriptRunner on a real Engine, then checks the result's ok
 * flag, its message and the state the script left behind. The fixture registers a Menu scene whose
 * builder creates the controls and stores pointers to them, so a script has to load Menu before a
 * test may touch those pointers. run() makes a new runner each time, while the engine, the loaded
 * scene, the game values and the pref store last for the whole test, which lets a test chain
 * several runs. Waits are measured in frames of a sixtieth of a second, so their length can be
 * checked against frame time.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/headless/script_runner.h"
#include "platform/backend/headless/value_registry.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/device/wall_clock.h"
#include "platform/input/input.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

using namespace eng;

namespace {

// Counts the app's quits in the store, as a game behaviour saving on quit would.
struct QuitWriter : Component {
    // Adds to the stored number instead of writing a fixed one, so two quits give 2 and a writer
    // left over from an old scene would push the count too high.
    void on_app_quit() override { prefs().set_int("QUITS", prefs().get_int("QUITS") + 1); }
};

// Counts how often the menu was built and woken.
struct MenuProbe : Component {
    // Static, so the count outlives the probes, which are rebuilt with the scene. SetUp sets it
    // back to zero for the next test.
    static int created;
    void on_created() override { ++created; }
};
int MenuProbe::created = 0;

class ScriptCommands : public testing::Test {
  protected:
    // The order of these members matters: services points at store, and members are destroyed in
    // reverse, so the engine and its components go first while prefs are still reachable.
    MemoryPrefStore store;
    ServicesScope services{{.prefs = &store}};
    Engine engine;
    ValueRegistry values;
    std::vector<std::string> changes;
    // Both pointers are null until a script loads Menu, and the scene builder overwrites them each
    // time it runs. One copied before a restart must not be used after it.
    InputField* field = nullptr;
    Button* go = nullptr;

    void SetUp() override {
        // The clock shift is shared by the whole process, so it is cleared before and after each
        // test to keep one test's advance out of the next.
        reset_wall_clock();
        MenuProbe::created = 0;
        engine.add_system<Input>();
        engine.add_system<UiSystem>();
        // Runs again on every load of Menu, restart included, so flags a test sets on the controls
        // are gone after the next load.
        engine.register_scene("Menu", [this](Scene& s) {
            Object& canvas = s.create("Canvas");
            canvas.add<Canvas>();
            canvas.add<MenuProbe>();
            Object& b = s.create("BT_Go", &canvas);
            b.add<RectTransform>().size_delta = {200, 100};
            b.add<Image>();
            go = &b.add<Button>();
            Object& f = s.create("PlayerNameInput", &canvas);
            f.add<RectTransform>().anchored_position = {0, 300};
            f.add<Image>();
            field = &f.add<InputField>();
            // Cuts typed text to eight characters: "Ravi Kumar Sharma" is kept as "Ravi Kum".
            field->character_limit = 8;
            field->add_on_value_changed([this](const std::string& v) { changes.push_back(v); });
            // NAME is written when an edit ends, not while the text changes, so a script that
            // reads it back proves the edit was finished.
            field->add_on_end_edit([](const std::string& v) { prefs().set_string("NAME", v); });
            s.create("SOUND").add<QuitWriter>();
            s.create("Hidden_Field", &canvas).add<InputField>();
            // find_any returns inactive objects as well, which is how a later test gets hold of
            // this field while it is hidden.
            s.find_any("Hidden_Field")->set_active(false);
        });
        values.add("menus", [] { return MenuProbe::created; });
        values.add("game_time", [this] { return engine.time().frame_time(); });
        // Converts ticks to hours, as a double so that part hours survive: a shift of 7200 seconds
        // reads as 2.
        values.add("shift_hours", [] {
            return static_cast<double>(wall_clock_shift_ticks()) / (3600.0 * kTicksPerSecond);
        });
    }
    void TearDown() override { reset_wall_clock(); }

    // Feeds the text in as a stream under the name t.script, which failure messages quote together
    // with the line number. The scene loaded by an earlier run is still there, so a script may
    // leave out its scene line. The first scene is the one restart returns to; an empty name
    // stands for a runner that was given none.
    ScriptResult run(const std::string& text, const std::string& first_scene = "Menu") {
        ScriptRunner r(engine, values);
        r.set_first_scene(first_scene);
        std::ostringstream out;
        r.set_output(&out);
        std::istringstream in(text);
        return r.run(in, "t.script");
    }
};

}  // namespace

TEST_F(ScriptCommands, TypeReplacesTheTextTellsTheListenersAndEndsTheEdit) {
    ScriptResult r =
        run("scene Menu\n"
            "type PlayerNameInput \"Ravi Kumar Sharma\"\n"
            "expect prefs NAME \"Ravi Kum\"\n"
            "type PlayerNameInput \"\"\n"
            "expect prefs NAME \"\"\n");
    ASSERT_TRUE(r.ok) << r.message;
    // One notification per type command, carrying the finished and shortened text, not one per
    // character. Typing an empty text counts as a change too.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ravi Kum", ""}));
    EXPECT_FALSE(field->focused());
}

TEST_F(ScriptCommands, ExpectInteractableReadsButtonsAndFields) {
    ASSERT_TRUE(run("scene Menu\n"
                    "expect interactable BT_Go true\n"
                    "expect interactable PlayerNameInput true\n")
                    .ok);
    go->set_interactable(false);
    field->interactable = false;
    // No scene line here: loading Menu again would build new controls and lose the two flags just
    // cleared.
    ScriptResult r =
        run("expect interactable BT_Go false\nexpect interactable PlayerNameInput false\n");
    EXPECT_TRUE(r.ok) << r.message;
}

// Turns its object about z by `speed` degrees a second once `after` seconds have gone.
struct LateTurner : Component {
    float speed = 0, after = 0, age = 0;
    void on_frame() override {
        // Counts frames as sixtieths of a second, the same rate at which the script's seconds are
        // turned into frames.
        age += 1.0f / 60;
        if (age > after) object().set_local_euler({0, 0, object().local_euler().z + speed / 60});
    }
};

TEST_F(ScriptCommands, ExpectMovingHoldsOnceTheObjectIsDrawnElsewhere) {
    ASSERT_TRUE(run("scene Menu\n").ok);
    auto& turner = engine.find("BT_Go")->add<LateTurner>();
    // Still for the whole wait: it fails, naming how long it watched.
    ScriptResult still = run("expect moving BT_Go 0.5\n");
    // Half a second at 60 frames a second is the 30 frames the message reports.
    EXPECT_FALSE(still.ok);
    EXPECT_NE(still.message.find("BT_Go stood still for 30 frames"), std::string::npos)
        << still.message;
    // Turning a tenth of a degree a second: a 200-unit button's corner moves far less
    // than a canvas unit in half a second, which is not yet moving.
    turner.speed = 0.1f;
    // In half a second the button turns 0.05 degrees. A corner about 112 units from its middle
    // then moves roughly 0.1 unit.
    EXPECT_FALSE(run("expect moving BT_Go 0.5\n").ok);
    // Ten degrees a second, starting 0.3 s in: seen before the wait is over.
    turner.speed = 10;
    // Counted from the current age, because the two failed waits have already aged the component
    // by about a second.
    turner.after = turner.age + 0.3f;
    ScriptResult r = run("expect moving BT_Go 1\n");
    EXPECT_TRUE(r.ok) << r.message;
    // Sitting out the whole second would leave about 0.7 here. At ten degrees a second a corner
    // covers a canvas unit in about four frames, so 0.2 is ample.
    EXPECT_LT(turner.age - turner.after, 0.2f) << "it holds as soon as the object moved";
}

// Shows its hidden target once `after` seconds of frames have gone.
struct LateShow : Component {
    Object* target = nullptr;
    float after = 0, age = 0;
    void on_frame() override {
        age += 1.0f / 60;
        // The target is null until the test sets it, which happens after the component has been
        // added.
        if (age >= after && target) target->set_active(true);
    }
};

TEST_F(ScriptCommands, WaitUntilAdvancesUntilTheClauseHoldsAndNoFurther) {
    ASSERT_TRUE(run("scene Menu\n").ok);
    auto& show = engine.find("Canvas")->add<LateShow>();
    show.target = engine.active_scene().find_any("Hidden_Field");
    show.after = 0.5f;
    // Not shown within a quarter second: it fails naming the clause and what it last saw.
    ScriptResult early = run("wait until active Hidden_Field true within 0.25\n");
    EXPECT_FALSE(early.ok);
    // A quarter second is 15 frames. The component's age is then about 0.25, still short of the
    // 0.5 at which it shows the field.
    EXPECT_NE(early.message.find("waited 0.25 s (15 frames) for active Hidden_Field true; last "
                                 "seen: Hidden_Field is not active"),
              std::string::npos)
        << early.message;
    // Given long enough it holds as soon as the field shows, not at the end of the limit.
    ScriptResult r = run("wait until active Hidden_Field true within 5\n");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_GE(show.age, show.after);
    // The slack is three frames. Waiting out the five-second limit would have taken the age past
    // 5.
    EXPECT_LT(show.age, show.after + 0.05f);
    // A clause that holds already costs no frame.
    const double before = engine.time().frame_time();
    ASSERT_TRUE(run("wait until value menus == 1 within 3\n").ok);
    // Exact equality is right here: with no frame run, the time is the same stored number.
    EXPECT_EQ(engine.time().frame_time(), before);
}

TEST_F(ScriptCommands, WaitUntilTimesOutAfterItsLimitWithTheLastValueSeen) {
    ASSERT_TRUE(run("scene Menu\n").ok);
    const double start = engine.time().frame_time();
    ScriptResult r = run("wait until value game_time > 100 within 0.5\n");
    EXPECT_FALSE(r.ok);
    const double waited = engine.time().frame_time() - start;
    EXPECT_NEAR(waited, 0.5, 1e-6) << "the limit's frames, every one of them";
    std::ostringstream last;
    // Prints the time through a default stream, so the digits agree with the message. This works
    // because no frame runs after the last look at the clause.
    last << engine.time().frame_time();
    EXPECT_NE(r.message.find("waited 0.5 s (30 frames) for value game_time > 100; last seen: "
                             "game_time is " +
                             last.str() + ", expected > 100"),
              std::string::npos)
        << r.message;
    EXPECT_NE(r.message.find("t.script:1:"), std::string::npos) << r.message;
    // A text clause names the text it waited for, quoted, and what it found instead.
    ScriptResult t = run("wait until text BT_Go \"Go\" within 0.1\n");
    // BT_Go carries an image and a button but no text. That counts as not yet true, so the wait
    // runs to its limit, unlike the unknown value name below.
    EXPECT_FALSE(t.ok);
    EXPECT_NE(t.message.find("for text BT_Go \"Go\"; last seen: BT_Go has no text"),
              std::string::npos)
        << t.message;
    // A clause that can never hold fails at once, without spending its limit.
    const double before = engine.time().frame_time();
    ScriptResult bad = run("wait until value nothing == 1 within 5\n");
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.message.find("no game value named nothing"), std::string::npos) << bad.message;
    // An unknown name is an error in the script and not a condition to wait for, so no frame may
    // have been spent on it.
    EXPECT_EQ(engine.time().frame_time(), before);
}

TEST_F(ScriptCommands, ClockAdvanceShiftsTheWallClockBothWays) {
    const int64_t before = local_now_ticks();
    ScriptResult r =
        run("scene Menu\n"
            "clock advance 7200\n"
            "expect value shift_hours == 2\n"
            "clock advance -3600\n"
            "expect value shift_hours == 1\n"
            "clock advance 86400\n"
            "expect value shift_hours == 25\n");
    ASSERT_TRUE(r.ok) << r.message;
    // The shifts add up: 7200 - 3600 + 86400 = 90000 seconds, or 25 hours. The lower bound is
    // exact, and the upper one leaves a minute for the clock running on during the test.
    const int64_t moved = local_now_ticks() - before;
    EXPECT_GE(moved, 25 * 3600 * kTicksPerSecond);
    EXPECT_LT(moved, 25 * 3600 * kTicksPerSecond + 60 * kTicksPerSecond);
}

TEST_F(ScriptCommands, RestartQuitsAsAPlayerWouldAndStartsTheFirstSceneWithTheSameSave) {
    // A restart lets the components save through on_app_quit before Menu is built afresh, so QUITS
    // goes up by one and menus reaches 2. NAME survives because the store belongs to the fixture.
    // QUITS at 2 after the second restart also shows that the first scene's writer is gone; two
    // live writers would have made it 3.
    ScriptResult r =
        run("scene Menu\n"
            "type PlayerNameInput \"Zoya\"\n"
            "expect value menus == 1\n"
            "restart\n"
            "expect scene Menu\n"
            "expect value menus == 2\n"
            "expect prefs QUITS 1\n"
            "expect prefs NAME Zoya\n"
            "restart\n"
            "expect prefs QUITS 2\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(engine.restart_count(), 2);
}

TEST_F(ScriptCommands, WheelTurnsTheMouseWheelAtAPointForOneFrame) {
    ScriptResult r = run("scene Menu\nwheel 300 200.5 -1.5\n");
    ASSERT_TRUE(r.ok) << r.message;
    // The turn is still listed when the run returns, so it has to be read before another frame
    // goes by.
    const std::vector<WheelTurn>& turns = engine.system<Input>()->wheel_turns();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_FLOAT_EQ(turns[0].position.x, 300);
    EXPECT_FLOAT_EQ(turns[0].position.y, 200.5f);
    // The script gives a single number of notches, which goes to the vertical axis.
    EXPECT_FLOAT_EQ(turns[0].notches.x, 0);
    EXPECT_FLOAT_EQ(turns[0].notches.y, -1.5f);
    ASSERT_TRUE(run("frames 1\n").ok);
    EXPECT_TRUE(engine.system<Input>()->wheel_turns().empty());
}

TEST_F(ScriptCommands, ExpectPictureComparesWhatTwoImagesShowHiddenOrNot) {
    ASSERT_TRUE(run("scene Menu\n").ok);
    // Both textures have the same size, so a comparison by size could not tell them apart.
    auto flag = std::make_shared<Texture>(2, 1), other = std::make_shared<Texture>(2, 1);
    Image* a = go->object().get<Image>();
    Image* b = field->object().get<Image>();
    a->texture = flag;
    b->texture = flag;
    EXPECT_TRUE(run("expect picture BT_Go PlayerNameInput\n").ok);
    field->object().set_active(false);
    EXPECT_TRUE(run("expect picture BT_Go PlayerNameInput\n").ok);
    b->texture = other;
    ScriptResult r = run("expect picture BT_Go PlayerNameInput\n");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("BT_Go shows another picture than PlayerNameInput"), std::string::npos)
        << r.message;
}

TEST_F(ScriptCommands, MisusedCommandsFailWithAReason) {
    struct Case {
        std::string script;
        std::string first_scene;
        std::string says;
    };
    // Each case gives a script, the first scene handed to the runner and a piece of the expected
    // message. In a wait, the limit is split off before the clause is read, so "value menus ==
    // within 1" is refused with the usage text of expect value, not that of wait.
    const std::vector<Case> cases = {
        {"scene Menu\ntype Nobody \"x\"\n", "Menu", "no object named Nobody"},
        {"scene Menu\ntype BT_Go \"x\"\n", "Menu", "BT_Go has no input field"},
        {"scene Menu\ntype Hidden_Field \"x\"\n", "Menu", "Hidden_Field is not active"},
        {"scene Menu\ntype PlayerNameInput\n", "Menu", "usage: type OBJECT"},
        {"scene Menu\nexpect interactable Canvas true\n", "Menu", "has no button or input field"},
        {"scene Menu\nexpect interactable BT_Go false\n", "Menu", "BT_Go is interactable"},
        {"scene Menu\nexpect interactable BT_Go maybe\n", "Menu", "usage: expect interactable"},
        {"clock advance soon\n", "Menu", "usage: clock advance SECONDS"},
        {"clock back 5\n", "Menu", "usage: clock advance SECONDS"},
        {"restart\n", "", "did not name its first scene"},
        {"restart\n", "Nowhere", "no scene named Nowhere"},
        {"restart now\n", "Menu", "usage: restart"},
        {"wheel 10 20\n", "Menu", "usage: wheel X Y NOTCHES"},
        {"wheel 10 20 down\n", "Menu", "usage: wheel X Y NOTCHES"},
        {"scene Menu\nexpect picture BT_Go\n", "Menu", "usage: expect picture OBJECT OTHER"},
        {"scene Menu\nexpect picture BT_Go Nobody\n", "Menu", "no object named Nobody"},
        {"scene Menu\nexpect picture Canvas BT_Go\n", "Menu", "Canvas has no image"},
        {"scene Menu\nexpect picture BT_Go PlayerNameInput\n", "Menu", "BT_Go shows no picture"},
        {"scene Menu\nexpect moving BT_Go\n", "Menu", "usage: expect moving OBJECT SECONDS"},
        {"scene Menu\nexpect moving Nobody 1\n", "Menu", "no object named Nobody"},
        {"wait until value menus == 1\n", "Menu", "usage: wait until <expect clause> within"},
        {"wait for value menus == 1 within 1\n", "Menu", "usage: wait until"},
        {"wait until value menus == 1 within soon\n", "Menu", "usage: wait until"},
        {"wait until value menus == 1 within -1\n", "Menu", "usage: wait until"},
        {"wait until within 1\n", "Menu", "usage: wait until"},
        {"wait until steady menus 1 within 1\n", "Menu", "(not steady or moving)"},
        {"wait until moving BT_Go 1 within 1\n", "Menu", "(not steady or moving)"},
        {"wait until value menus ~ 1 within 1\n", "Menu", "unknown comparison ~"},
        {"wait until colour BT_Go within 1\n", "Menu", "unknown expectation colour"},
        {"wait until value menus == within 1\n", "Menu", "usage: expect value NAME OP NUMBER"},
    };
    for (const Case& c : cases) {
        // Prints the script along with any failure, since the cases share the same two checks.
        SCOPED_TRACE(c.script);
        ScriptResult r = run(c.script, c.first_scene);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    }
    // A field that cannot be used refuses typing.
    ASSERT_TRUE(run("scene Menu\n").ok);
    // Has to follow the scene load, which replaces the field with a new one that accepts typing.
    field->interactable = false;
    ScriptResult r = run("type PlayerNameInput \"x\"\n");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("not interactable"), std::string::npos) << r.message;
    // The refusal comes before the text is touched, so nothing of the "x" may remain.
    EXPECT_EQ(field->text(), "");
}

// Two runs hand a value through the share folder: the first shares what a text shows, the
// second waits for it and types it; without a folder, or before the value exists, it fails.
TEST_F(ScriptCommands, ShareHandsATextToAnotherRun) {
    // The process id keeps test processes running side by side out of each other's folder.
    const std::string dir = testing::TempDir() + "/script_share_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    // The variable may be set in the environment the tests are started from, and the first run
    // needs it absent.
    unsetenv("KITE_SCRIPT_SHARE");
    ScriptResult none = run("scene Menu\nshare code BT_Go\n");
    EXPECT_FALSE(none.ok);
    EXPECT_NE(none.message.find("no share folder"), std::string::npos) << none.message;

    // The folder was removed above and is not created here; the first successful share has to make
    // it.
    setenv("KITE_SCRIPT_SHARE", dir.c_str(), 1);
    ScriptResult early = run("scene Menu\nwait until shared code within 0.1\n");
    EXPECT_FALSE(early.ok);
    EXPECT_NE(early.message.find("nothing shared as code"), std::string::npos) << early.message;
    // A name with nothing shared under it fails the command instead of typing the placeholder as
    // it stands.
    EXPECT_FALSE(run("scene Menu\ntype PlayerNameInput \"${code}\"\n").ok);
    EXPECT_FALSE(run("scene Menu\nshare ../up BT_Go\n").ok) << "a name stays inside the folder";

    Object& code = engine.create("RoomCode_TXT");
    code.add<Text>().set_text("4821");
    // Runs without a scene line, because this object was made by hand and the Menu builder would
    // not bring it back.
    ASSERT_TRUE(run("share code RoomCode_TXT\n").ok);
    // Menu is loaded afresh and its builder makes no RoomCode_TXT, so the text can reach the field
    // only through the folder.
    ScriptResult used = run(
        "scene Menu\n"
        "wait until shared code within 1\n"
        "type PlayerNameInput \"${code}\"\n"
        "expect prefs NAME \"4821\"\n");
    EXPECT_TRUE(used.ok) << used.message;
    unsetenv("KITE_SCRIPT_SHARE");
    std::filesystem::remove_all(dir);
}
