/*
 * Tests the script runner at two levels: splitting one line into words, and running whole scripts
 * against a live engine. The fixture registers a small Menu scene and two readable values, and its
 * run() feeds a script to a new runner each time. What a script changes, in the engine, the stored
 * prefs or the click counter, stays for the next run() of the same test. A result carries success,
 * the failing line and a message, and the tests check these as well as the effects.
 */
#include "platform/backend/headless/script_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/backend/headless/value_registry.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/input/input.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

using namespace eng;

TEST(ScriptWords, SplitsAtSpacesKeepsQuotedWordsAndStopsAtComments) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
        bool ok;
    };
    // Quotes group a word with spaces and are dropped themselves, while a backslash keeps a quote
    // inside: the prefs line yields five words, the last being say "hi". A quote left open makes
    // the whole line fail.
    const Case cases[] = {
        {"frames 10", {"frames", "10"}, true},
        {"  expect text A \"95<size=40> MTR</size>\"  ",
         {"expect", "text", "A", "95<size=40> MTR</size>"},
         true},
        {"prefs set NAME string \"say \\\"hi\\\"\"",
         {"prefs", "set", "NAME", "string", "say \"hi\""},
         true},
        {"# a comment", {}, true},
        {"frames 2 # trailing", {"frames", "2"}, true},
        {"expect text A \"open", {}, false},
        {"expect text A \"\"", {"expect", "text", "A", ""}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words;
        std::string err;
        EXPECT_EQ(split_script_line(c.line, &words, &err), c.ok) << c.line;
        // After a failed split the contents of words are not part of the contract, so only good
        // lines compare them.
        if (c.ok) {
            EXPECT_EQ(words, c.words) << c.line;
        }
    }
}

// Member order matters here: services holds the address of store, so store is built before it and
// destroyed after it, and the engine is gone before either.
class ScriptTest : public testing::Test {
  protected:
    MemoryPrefStore store;
    ServicesScope services{{.prefs = &store}};
    Engine engine;
    ValueRegistry values;
    int clicks = 0;
    // Filled in by the Menu builder, so it stays null until a script has loaded that scene.
    Button* button = nullptr;

    void SetUp() override {
        engine.add_system<Input>();
        engine.add_system<UiSystem>();
        engine.register_scene("Menu", [this](Scene& s) {
            Object& canvas = s.create("Canvas");
            canvas.add<Canvas>();
            Object& b = s.create("BT_Go", &canvas);
            b.add<RectTransform>().size_delta = {200, 100};
            b.add<Image>();
            button = &b.add<Button>();
            button->add_on_click([this] { ++clicks; });
            s.create("Title", &canvas).add<Text>("<b>Kite</b>");
            s.create("Hidden", &canvas).set_active(false);
        });
        // Registered as getters, not as numbers, so a script reads the count at the moment it
        // asks, not the 0 of set-up time.
        values.add("clicks", [this] { return clicks; });
        values.add("time", [this] { return engine.time().frame_time(); });
    }

    // The name passed here is the one that failure messages put before the line number.
    ScriptResult run(const std::string& text) {
        ScriptRunner r(engine, values);
        std::ostringstream out;
        r.set_output(&out);
        std::istringstream in(text);
        return r.run(in, "t.script");
    }
};

// The two clicks come by different routes: press BT_Go makes the first, and the touch at (960,
// 540), which lands on the button, makes the second. Prefs that were never set, or were cleared,
// read as 0.
TEST_F(ScriptTest, APassingScriptDrivesTheEngine) {
    ScriptResult r =
        run("prefs set LVL_NO int 3\n"
            "prefs set NAME string \"Ravi K\"\n"
            "prefs set VOL float 0.25\n"
            "expect prefs LVL_NO 3\n"
            "expect prefs NAME \"Ravi K\"\n"
            "expect prefs VOL 0.25\n"
            "expect prefs MISSING 0\n"
            "scene Menu\n"
            "expect scene Menu\n"
            "expect text Title \"<b>Kite</b>\"\n"
            "expect active Canvas/BT_Go true\n"
            "expect active Hidden false\n"
            "expect active Nowhere false\n"
            "press BT_Go\n"
            "touch 960 540\n"
            "expect value clicks == 2\n"
            "seconds 1\n"
            "expect value time >= 1\n"
            "expect steady clicks 0.5\n"
            "prefs clear\n"
            "expect prefs LVL_NO 0\n");
    EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(ScriptTest, TheFirstFailedLineStopsTheScriptAndIsNamed) {
    struct Case {
        std::string script;
        int line;
        std::string says;
    };
    const Case cases[] = {
        {"scene Menu\nexpect text Title \"Kite\"\nframes 1\n", 2, "expected \"Kite\""},
        {"scene Menu\n\n# gap\npress Hidden\n", 4, "Hidden is not active"},
        {"scene Nope\n", 1, "no scene named Nope"},
        {"frames x\n", 1, "usage: frames N"},
        {"scene Menu\nexpect value clicks > 0\n", 2, "clicks is 0"},
        {"jump 3\n", 1, "unknown command"},
        {"expect value nothing == 1\n", 1, "no game value named nothing"},
        {"screenshot a.png\n", 1, "not available"},
    };
    // The cases share one fixture, so the Menu loaded by an earlier case is still there later. No
    // case manages a click, which keeps "clicks is 0" true.
    for (const Case& c : cases) {
        ScriptResult r = run(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_EQ(r.line, c.line) << c.script;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("t.script:" + std::to_string(c.line)), std::string::npos)
            << r.message;
    }
}

TEST_F(ScriptTest, ANonInteractableButtonCannotBePressed) {
    // Asserted, because the next line uses the button pointer that loading the scene sets.
    ASSERT_TRUE(run("scene Menu\n").ok);
    button->set_interactable(false);
    ScriptResult r = run("press BT_Go\n");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("not interactable"), std::string::npos);
    EXPECT_EQ(clicks, 0);
}
