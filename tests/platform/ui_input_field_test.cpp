/*
 * Drives a text input field the way a player would: simulated touches, typed text and key presses
 * go into the input system, and frames of a real engine carry them to the UI. Each scene comes
 * with listeners that append to vectors, so a test can check how often the field reported
 * something and with what text, not only where it ended up. Input takes effect when a frame runs,
 * so the helpers that feed it run frames themselves. The last test needs no engine and checks the
 * UTF-8 helpers on plain strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

// A name field at (100,100)-(600,200) with its text and placeholder as children,
// and a button elsewhere; every listener call is written down.
struct FieldScene {
    // Declared first because the members below are initialised from it, in the order they are
    // declared.
    Engine engine;
    Input& in = engine.add_system<Input>();
    UiSystem& ui = engine.add_system<UiSystem>();
    Object& canvas = engine.create("Canvas");
    Object* field_obj = nullptr;
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    Button* ok = nullptr;
    // Holds the text passed to each call, in order, so the size is also the number of calls.
    std::vector<std::string> changes, ends;
    int ok_clicks = 0;

    // The listeners capture this, so a built scene must stay where it is: a copy or a move would
    // leave them writing into the old one.
    FieldScene() {
        canvas.add<Canvas>();
        field_obj = &box("PlayerNameInput", {{100, 100}, {600, 200}});
        field_obj->add<Image>();
        field = &field_obj->add<InputField>();
        shown = &engine.create("Text", field_obj).add<Text>();
        hint = &engine.create("Placeholder", field_obj).add<Text>("Enter name...");
        field->text_component = shown;
        field->placeholder = hint;
        field->add_on_value_changed([this](const std::string& s) { changes.push_back(s); });
        field->add_on_end_edit([this](const std::string& s) { ends.push_back(s); });

        Object& b = box("BT_OK", {{1000, 100}, {1200, 200}});
        b.add<Image>();
        ok = &b.add<Button>();
        ok->add_on_click([this] { ++ok_clicks; });
        engine.frames(1);
    }

    Object& box(const std::string& name, Rect r) { return test::ui_box(engine, canvas, name, r); }
    // Press and release fall in separate frames, so the UI gets one frame with the finger down and
    // one after it has lifted. Both calls pass the same 7, which makes them one touch.
    void tap(Vec2 p) {
        in.touch_begin(7, p);
        engine.frames(1);
        in.touch_end(7, p);
        engine.frames(1);
    }
    // The whole string goes in before a single frame, so one call here gives at most one change
    // report, however many characters it holds.
    void type(const std::string& s) {
        in.feed_text(s);
        engine.frames(1);
    }
    // The release gets its own frame, so that pressing the same key again later counts as a new
    // press.
    void key(Key k) {
        in.press_key(k);
        engine.frames(1);
        in.release_key(k);
        engine.frames(1);
    }
};

// The first lies inside the field, the second inside the button's (1000,100)-(1200,200), the third
// outside both.
const Vec2 kOnField{300, 150}, kOnOk{1100, 150}, kNowhere{900, 800};

}  // namespace

TEST(InputField, ATapFocusesTypingGoesInAndEnterEndsTheEdit) {
    FieldScene s;
    EXPECT_FALSE(s.field->focused());
    s.tap(kOnField);
    ASSERT_TRUE(s.field->focused());
    EXPECT_EQ(InputField::focused_field(), s.field);
    EXPECT_EQ(s.shown->text(), "|");  // the caret

    s.type("Ra");
    s.type("vi");
    EXPECT_EQ(s.field->text(), "Ravi");
    EXPECT_EQ(s.shown->text(), "Ravi|");
    // A listener gets the whole text after the edit and not just the new part: the second call
    // carries "Ravi", not "vi".
    EXPECT_EQ(s.changes, (std::vector<std::string>{"Ra", "Ravi"}));
    EXPECT_TRUE(s.ends.empty());

    s.key(Key::Return);
    EXPECT_FALSE(s.field->focused());
    EXPECT_EQ(InputField::focused_field(), nullptr);
    EXPECT_EQ(s.shown->text(), "Ravi");
    EXPECT_EQ(s.ends, (std::vector<std::string>{"Ravi"}));

    // Unfocused, typing goes nowhere.
    s.type("x");
    EXPECT_EQ(s.field->text(), "Ravi");
}

TEST(InputField, LimitCountsCharactersAndBackspaceDeletesWholeCharacters) {
    struct Case {
        const char* name;
        // 0 means no limit.
        int limit;
        std::vector<std::string> typed;  // "\b" stands for a Backspace press
        std::string text;
        // Expected number of change reports, one for each step that really altered the text.
        int changes;
    };
    // "héllo" is 5 characters but 6 bytes, so a limit counted in bytes would stop at "héll". In
    // the case with room again, "ab" fills the field, Backspace leaves "a", and of "cd" only "c"
    // still fits: "ac" after 3 changes.
    const std::vector<Case> cases = {
        {"no limit", 0, {"héllo wörld"}, "héllo wörld", 1},
        {"cut at the limit, in characters not bytes", 5, {"héllo wörld"}, "héllo", 1},
        {"full field takes nothing more", 3, {"abc", "d"}, "abc", 1},
        {"backspace removes a two-byte letter whole", 0, {"aö", "\b"}, "a", 2},
        {"backspace removes a four-byte symbol whole", 0, {"k🪁", "\b"}, "k", 2},
        {"backspace on empty changes nothing", 0, {"\b"}, "", 0},
        {"room again after a backspace", 2, {"ab", "\b", "cd"}, "ac", 3},
        {"control characters are dropped", 0, {"a\tb\nc"}, "abc", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldScene s;
        s.field->character_limit = c.limit;
        s.tap(kOnField);
        for (const std::string& t : c.typed) {
            // Backspace has to arrive as a key press; fed as text it would be a control character.
            if (t == "\b")
                s.key(Key::Backspace);
            else
                s.type(t);
        }
        EXPECT_EQ(s.field->text(), c.text);
        EXPECT_EQ(static_cast<int>(s.changes.size()), c.changes);
        EXPECT_TRUE(s.field->focused());
    }
}

TEST(InputField, ATapElsewhereEndsTheEditAndStillReachesWhatItHit) {
    struct Case {
        const char* name;
        Vec2 where;
        int ok_clicks;
    };
    const std::vector<Case> cases = {{"empty canvas", kNowhere, 0}, {"another button", kOnOk, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldScene s;
        s.tap(kOnField);
        s.type("Zoya");
        // This one tap must do two things: end the edit, and click the button if that is what it
        // hit.
        s.tap(c.where);
        EXPECT_FALSE(s.field->focused());
        EXPECT_EQ(s.ends, (std::vector<std::string>{"Zoya"}));
        EXPECT_EQ(s.ok_clicks, c.ok_clicks);
    }
    // A second tap on the focused field itself keeps it focused.
    FieldScene s;
    s.tap(kOnField);
    s.tap(kOnField);
    EXPECT_TRUE(s.field->focused());
    EXPECT_TRUE(s.ends.empty());
}

TEST(InputField, TheGamesKeysStayQuietWhileAFieldHasTheKeyboard) {
    FieldScene s;
    s.in.press_key(Key::Up);
    s.engine.frames(1);
    EXPECT_TRUE(s.in.key_down(Key::Up));  // not focused: the game hears it
    s.in.release_key(Key::Up);
    s.engine.frames(1);

    s.tap(kOnField);
    ASSERT_TRUE(s.in.text_captured());
    // Return is left out because it ends the edit. Escape is in, and Space after it is still
    // withheld, so Escape must leave the field focused.
    for (Key k : {Key::Up, Key::Down, Key::W, Key::Escape, Key::Space}) {
        SCOPED_TRACE(std::string(key_name(k)));
        s.in.press_key(k);
        s.engine.frames(1);
        EXPECT_FALSE(s.in.key_down(k));
        EXPECT_FALSE(s.in.key(k));
        // The raw query still sees the press, which shows that the key did arrive and is only kept
        // from the ordinary queries.
        EXPECT_TRUE(s.in.raw_key_down(k));
        s.in.release_key(k);
        s.engine.frames(1);
    }
    // A held W does not steer the touch controls either.
    s.in.press_key(Key::W);
    s.engine.frames(1);
    EXPECT_FALSE(s.in.keyboard_stick_angle().has_value());
    s.in.release_key(Key::W);

    s.key(Key::Return);
    EXPECT_FALSE(s.in.text_captured());
    s.in.press_key(Key::Escape);
    s.engine.frames(1);
    EXPECT_TRUE(s.in.key_down(Key::Escape));
}

TEST(InputField, PlaceholderShowsOnlyWhileEmptyAndUnfocused) {
    struct Case {
        const char* name;
        std::string text;
        bool focus;
        bool placeholder;
    };
    const std::vector<Case> cases = {
        {"empty, unfocused", "", false, true},
        {"empty, focused", "", true, false},
        {"filled, unfocused", "Ali", false, false},
        {"filled, focused", "Ali", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldScene s;
        s.field->set_text(c.text);
        if (c.focus) s.tap(kOnField);
        // The unfocused cases have run no frame since set_text, so the field needs this one to
        // bring its two texts up to date.
        s.engine.frames(1);
        EXPECT_EQ(s.hint->enabled(), c.placeholder);
        EXPECT_EQ(s.shown->text(), c.text + (c.focus ? "|" : ""));
    }
}

TEST(InputField, SetTextIsSilentAndTypeTextActsLikeTypingThenEnter) {
    FieldScene s;
    s.field->character_limit = 4;
    s.field->set_text("Kabir");
    EXPECT_EQ(s.field->text(), "Kabi");
    EXPECT_TRUE(s.changes.empty());
    EXPECT_TRUE(s.ends.empty());

    std::vector<std::string> order;
    // These listeners share one vector because separate ones could not show which kind of call
    // came first. They are added after set_text and run beside the scene's own.
    s.field->add_on_value_changed([&](const std::string&) { order.push_back("changed"); });
    s.field->add_on_end_edit([&](const std::string&) { order.push_back("ended"); });
    s.tap(kOnField);
    // The new text replaces the old: "Kabi" already fills the limit of 4, so appending would have
    // changed nothing. "Meera" is cut to "Meer" and reported once.
    s.field->type_text("Meera");
    EXPECT_EQ(s.field->text(), "Meer");
    EXPECT_EQ(order, (std::vector<std::string>{"changed", "ended"}));
    EXPECT_EQ(s.ends, (std::vector<std::string>{"Meer"}));
    EXPECT_FALSE(s.field->focused());
    EXPECT_FALSE(s.in.text_captured());
}

TEST(InputField, OneFieldHoldsTheKeyboardAndAHiddenFieldGivesItBack) {
    FieldScene s;
    Object& second_obj = s.box("RoomNameInputField", {{100, 400}, {600, 500}});
    second_obj.add<Image>();
    auto& second = second_obj.add<InputField>();
    s.engine.frames(1);

    s.tap(kOnField);
    s.type("one");
    // Focus moves straight from one field to the other, and the first still gets its end-of-edit
    // call.
    s.tap({300, 450});
    EXPECT_FALSE(s.field->focused());
    EXPECT_TRUE(second.focused());
    EXPECT_EQ(s.ends, (std::vector<std::string>{"one"}));
    s.type("two");
    EXPECT_EQ(second.text(), "two");
    EXPECT_EQ(s.field->text(), "one");

    // No frame runs after this, so hiding the field must release focus and keyboard at once.
    second_obj.set_active(false);
    EXPECT_FALSE(second.focused());
    EXPECT_EQ(InputField::focused_field(), nullptr);
    EXPECT_FALSE(s.in.text_captured());

    // A field that cannot be used is never focused.
    s.field->interactable = false;
    s.tap(kOnField);
    EXPECT_FALSE(s.field->focused());
}

TEST(Utf8, LengthPrefixAndDropLastWorkOnWholeCharacters) {
    struct Case {
        std::string s;
        int length;
        std::string first2, drop_last;
    };
    // A character here is a code point. In "पतंग" the dot above is a code point of its own, which
    // makes the length 4, lets the prefix of 2 end before it, and leaves it in place when the last
    // letter is dropped. Empty input gives empty results.
    const std::vector<Case> cases = {
        {"", 0, "", ""},        {"ab", 2, "ab", "a"},          {"ñandú", 5, "ña", "ñand"},
        {"पतंग", 4, "पत", "पतं"}, {"🪁x", 2, "🪁x", "🪁"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(utf8_length(c.s), c.length);
        EXPECT_EQ(utf8_prefix(c.s, 2), c.first2);
        EXPECT_EQ(utf8_drop_last(c.s), c.drop_last);
    }
}
