/*
 * Exercises small interface behaviours, each on objects built by hand in an otherwise empty
 * engine. Labels choose their text by the name of their object and are refreshed from the store
 * and from static play values as frames pass. The typing effect and the reward picture start when
 * their object is enabled, so tests build those objects inactive, fill in the fields and only then
 * activate them. The last test sends a touch point through the interface system to see which
 * element it hits.
 */
#include <gtest/gtest.h>

#include "flight/Player_Camera.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/input/input.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "play/Playarea.h"
#include "presentation/AutoType.h"
#include "presentation/IgnoreUiRaycastWhenInactive.h"
#include "presentation/NEW_Reward_Kite_Reel.h"
#include "presentation/TEXT_Update_LBL.h"
#include "state/PlayState.h"
#include "state/PrefKeys.h"

namespace {

struct UiTest : testing::Test {
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    // The play values are static and outlive the fixture, so they are reset on both sides: a test
    // neither inherits values nor leaves any behind.
    void SetUp() override { Reset_Shared_Play_State(); }
    void TearDown() override { Reset_Shared_Play_State(); }
    // The object's name selects what the label shows. The starting text stays when the name is not
    // a known one, which is how the unknown case is recognised.
    eng::Text& label(const std::string& name, const std::string& text = "old") {
        eng::Object& o = engine.create(name);
        auto& t = o.add<eng::Text>(text);
        o.add<TEXT_Update_LBL>();
        return t;
    }
};

}  // namespace

TEST_F(UiTest, LabelsShowWhatTheirNameSays) {
    store.set_int(keys::TOTAL_COIN, 1250);
    store.set_int(keys::LVL_NO, 3);
    store.set_int(keys::MODE_SELECT, 2);
    store.set_int(keys::IND_PAK_MODE_SELECT, 2);
    store.set_int(keys::Mode_1_HighScore, 17);
    store.set_int(keys::TOTAL_SPIN, 2);
    store.set_string(keys::User_Name, "Munna");
    Player_Camera::TotalKite_Cutting = 2;
    Player_Camera::Kite_LVL_Target = 3;
    // The clock drops the fraction: 125.7 s is two whole minutes and 5 s, shown as 02:05. The
    // target of 300 s gives 05:00.
    Playarea::timeCount = 125.7f;
    Playarea::timeLeft = 300;
    Playarea::LVL_Earn_Coin = 40;
    struct Case {
        const char* name;
        const char* text;
    };
    // With mode 2 the cut count is shown against its target, as 2/3, and the level by its number.
    // The last row has a name no label rule matches, so its text must stay as it was.
    const Case cases[] = {{"TotalCoin_TXT", "1250"},
                          {"LVL_NO_TXT", "LEVEL - 3"},
                          {"LVL_NO_TXT_GAMEPLAY", "3"},
                          {"ModeName_TXT", "PAKISTAN"},
                          {"CAM_VIEW_TXT", "CAM - 0"},
                          {"TotalTime_TXT", "02:05<size=60>min</size>"},
                          {"KiteCut_TXT", "2/3"},
                          {"EarnCoin_TXT", "40"},
                          {"Kite_Target_Info", "3 <size=60>Kite Cut</size>"},
                          {"Time_Target_Info", "05:00 <size=60>min</size>"},
                          {"HighScore_TXT", "17"},
                          {"UserName_TXT", "Munna"},
                          {"TOTAL_SPIN_TXT", "FREE SPIN - 2"},
                          {"TOTAL_SPIN_NOTIFY_TXT", "2"},
                          {"Some_Other_TXT", "old"}};
    std::vector<eng::Text*> labels;
    for (const Case& c : cases) labels.push_back(&label(c.name));
    // All the labels exist before the frame runs, so a single update has to fill every one of
    // them.
    engine.frames(1);
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->text(), cases[i].text) << cases[i].name;
}

TEST_F(UiTest, QuickModeLabelsAndTheirFollowingOfTheStore) {
    // In mode 1 there is no level and no target: the level label shows the mode's name and the cut
    // count stands alone.
    store.set_int(keys::MODE_SELECT, 1);
    store.set_int(keys::IND_PAK_MODE_SELECT, 1);
    Player_Camera::TotalKite_Cutting = 4;
    eng::Text& lvl = label("LVL_NO_TXT");
    eng::Text& cut = label("KiteCut_TXT");
    eng::Text& country = label("ModeName_TXT");
    eng::Text& coins = label("TotalCoin_TXT");
    eng::Text& name = label("UserName_TXT");
    engine.frames(1);
    EXPECT_EQ(lvl.text(), "Quick Mode");
    EXPECT_EQ(cut.text(), "4");
    EXPECT_EQ(country.text(), "INDIA");
    // Nothing has been stored for coins or name yet, so the number falls back to 0 and the name to
    // an empty text.
    EXPECT_EQ(coins.text(), "0");
    EXPECT_EQ(name.text(), "") << "no default name here";
    // The labels are not told about the change; they pick it up from the store on the next frame.
    store.set_int(keys::TOTAL_COIN, 510);
    store.set_int(keys::IND_PAK_MODE_SELECT, 7);  // anything but 1 is country 2
    engine.frames(1);
    EXPECT_EQ(coins.text(), "510");
    EXPECT_EQ(country.text(), "PAKISTAN");
}

TEST(TEXT_Update_LBL, ClockReadsMinutesAndSecondsOfAtLeastTwoDigits) {
    struct Case {
        float t;
        const char* shown;
    };
    // The cases sit at the edges: 59.9 must not round up to a minute, 754.2 is 12 * 60 + 34, and
    // 6000 needs three digits for its minutes, which are not cut to two.
    for (Case c : {Case{0, "00:00"}, Case{59.9f, "00:59"}, Case{60, "01:00"}, Case{300, "05:00"},
                   Case{754.2f, "12:34"}, Case{6000, "100:00"}})
        EXPECT_EQ(TEXT_Update_LBL::Clock(c.t), c.shown) << c.t;
}

namespace {

struct TypeTest : UiTest {
    eng::Object* obj = nullptr;
    eng::Text* text = nullptr;
    eng::Object* next = nullptr;
    AutoType* type = nullptr;
    void make(const std::string& s) {
        obj = &engine.create("Typed_TXT");
        // The object stays inactive until the component has its button. Activating it is what
        // starts the typing, so the message and NextBT must be in place by then.
        obj->set_active(false);
        text = &obj->add<eng::Text>(s);
        next = &engine.create("NextBT");
        type = &obj->add<AutoType>();
        type->NextBT = next;
        obj->set_active(true);
    }
};

}  // namespace

TEST_F(TypeTest, TypesOneCharacterEveryOtherFrameThenShowsTheNextButton) {
    make("Kai po che!");
    EXPECT_EQ(text->text(), "K") << "the first character at once";
    EXPECT_FALSE(next->active_self());
    std::vector<std::string> seen;
    // The limit of 30 frames ends the loop if the button never appears, so a failure shows up as a
    // failed check and not as a hang.
    for (int f = 0; f < 30 && !next->active_self(); ++f) {
        engine.frames(1);
        seen.push_back(text->text());
    }
    EXPECT_EQ(text->text(), "Kai po che!");
    EXPECT_TRUE(next->active_self());
    // Index 1 is the state after two frames, when the second character has just been added, and
    // index 3 the state after four.
    EXPECT_EQ(seen[1], "Ka");
    EXPECT_EQ(seen[3], "Kai");
    // The first character costs no frame, so the other ten take 20 frames, and the button follows
    // two frames after the last one.
    EXPECT_EQ(seen.size(), 22u) << "eleven characters, two frames each";
}

TEST_F(TypeTest, ReEnablingTypesTheSameMessageAgainFromTheStart) {
    make("Patch");
    // Four frames in, the typing is still underway, so it is interrupted by the disabling below.
    engine.frames(4);
    obj->set_active(false);
    // The new text must not be taken up: the component types the message it remembered, not what
    // the label holds when it is enabled again.
    text->set_text("changed meanwhile");
    obj->set_active(true);
    EXPECT_EQ(text->text(), "P");
    EXPECT_FALSE(next->active_self());
    engine.frames(12);
    EXPECT_EQ(text->text(), "Patch");
    EXPECT_TRUE(next->active_self());
}

TEST_F(TypeTest, AnEmptyMessageShowsTheNextButtonWithinAFrameAndLettersStayWhole) {
    make("");
    engine.frames(1);
    EXPECT_TRUE(next->active_self());
    EXPECT_EQ(text->text(), "");
    eng::Object& hindi = engine.create("Hindi_TXT");
    hindi.set_active(false);
    auto& t =
        hindi.add<eng::Text>("\xe0\xa4\xaa\xe0\xa4\xa4\xe0\xa4\x82\xe0\xa4\x97");  // four letters
    hindi.add<AutoType>();
    hindi.set_active(true);
    // Each letter here takes three bytes in UTF-8, so the first step shows three bytes and the
    // second six. Stepping byte by byte would put broken characters on screen.
    EXPECT_EQ(t.text(), "\xe0\xa4\xaa");
    engine.frames(2);
    EXPECT_EQ(t.text(), "\xe0\xa4\xaa\xe0\xa4\xa4");
}

TEST_F(UiTest, TheRewardKiteIsTheLevelsPictureOfTheCountry) {
    std::vector<std::shared_ptr<const eng::Texture>> india, pakistan;
    // The lists are indexed by level number directly, so 16 entries serve levels up to 15, and
    // entry 0 is not the picture of level 1.
    for (int i = 0; i < 16; ++i) {
        india.push_back(std::make_shared<eng::Texture>(2, 2));
        pakistan.push_back(std::make_shared<eng::Texture>(2, 2));
    }
    auto blank = std::make_shared<eng::Texture>(1, 1);
    struct Case {
        int country, level;
        const std::shared_ptr<const eng::Texture>* shows;
    };
    // A null entry means the image keeps its blank picture: country 0 has no list, and level 40
    // lies beyond the end of one.
    const Case cases[] = {{1, 1, &india[1]},
                          {2, 3, &pakistan[3]},
                          {1, 15, &india[15]},
                          {0, 2, nullptr},
                          {2, 40, nullptr}};
    for (const Case& c : cases) {
        store.set_int(keys::IND_PAK_MODE_SELECT, c.country);
        store.set_int(keys::LVL_NO, c.level);
        eng::Object& o = engine.create("Reward_Kite_IMG");
        // The picture is chosen when the object is first enabled, so both lists must be filled
        // before that.
        o.set_active(false);
        auto& img = o.add<eng::Image>();
        img.texture = blank;
        auto& r = o.add<NEW_Reward_Kite_Reel>();
        r.Kite_Texture_Img_India = india;
        r.Kite_Texture_Img_Pakistan = pakistan;
        o.set_active(true);
        EXPECT_EQ(img.texture, c.shows ? *c.shows : blank)
            << "country " << c.country << " level " << c.level;
        // Only the first enabling picks.
        store.set_int(keys::LVL_NO, 5);
        // Level 5 has a picture in both lists, so a second pick would show: even the image left
        // blank for level 40 would change.
        o.set_active(false);
        o.set_active(true);
        EXPECT_EQ(img.texture, c.shows ? *c.shows : blank);
    }
}

TEST_F(UiTest, ATouchHitsTheElementOnlyWhileItIsActiveInTheHierarchy) {
    auto& ui = engine.add_system<eng::UiSystem>();
    eng::Object& canvas = engine.create("Canvas");
    canvas.add<eng::Canvas>();
    eng::Object& panel = engine.create("Panel", &canvas);
    panel.add<eng::RectTransform>().stretch();
    eng::Object& button = engine.create("BT_Play", &panel);
    auto& rt = button.add<eng::RectTransform>();
    rt.size_delta = {300, 100};
    button.add<eng::Image>();
    auto& filter = button.add<IgnoreUiRaycastWhenInactive>();
    // The button is 300 by 100 around the middle of the canvas, so this point falls well inside
    // it.
    const eng::Vec2 centre{960, 540};
    EXPECT_TRUE(filter.IsRaycastLocationValid());
    EXPECT_EQ(ui.raycast(engine, centre), &button);
    // The parent is switched off, not the button, whose own flag stays set. The filter therefore
    // has to look at the whole chain of parents, and the touch finds nothing.
    panel.set_active(false);
    EXPECT_FALSE(filter.IsRaycastLocationValid());
    EXPECT_EQ(ui.raycast(engine, centre), nullptr);
}
