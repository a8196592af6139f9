// The tournament screen as the home scene builds it, over records given to the scene
// the way --tournament-records gives them, on a device whose network is `net`.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/device/reachability.h"
#include "platform/input/input.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_estimate.h"
#include "platform/ui/ui_system.h"
#include "scenes/home_build.h"
#include "social/CallingScript.h"
#include "social/Daily_Weekly_Ranking.h"
#include "social/Tournament_Records.h"
#include "state/PrefKeys.h"

namespace {

const std::string kData = std::string(KITE_SOURCE_DIR) + "/tests/data/";

// A test first sets the preferences, network and scene records, then calls open_screen, and after
// that presses buttons and reads labels by object name. The engine is created late so that the
// screen is built over what the test has prepared.
class TournamentScreen : public testing::Test {
  protected:
    eng::MemoryPrefStore store;
    eng::Reachability net = eng::Reachability::ViaLocalNetwork;
    // The probe captures the fixture and reads net when it is called, so a test can change the
    // network by assigning to that field.
    eng::ServicesScope services{{.prefs = &store, .reachability_probe = [this] { return net; }}};
    std::unique_ptr<eng::Engine> engine;

    // The scene records are shared by the whole process, so they are emptied before a test as well
    // as after it.
    void SetUp() override { Scene_Tournament_Records() = {}; }
    void TearDown() override {
        // The engine goes first, so the screen's objects are gone before the records they were
        // built over are emptied.
        engine.reset();
        Scene_Tournament_Records() = {};
    }

    // Builds the screen over the scene records and opens it, as Tournament_BT does.
    void open_screen() {
        // A test may open the screen repeatedly; assigning a new engine destroys the previous one
        // with its scene.
        engine = std::make_unique<eng::Engine>();
        engine->add_system<eng::Input>();
        engine->add_system<eng::UiSystem>();
        // The scene holds just a camera, a canvas and the tournament panel, which leaves the rest
        // of the home screen out of these tests.
        engine->register_scene("Home", [](eng::Scene& s) {
            eng::Object& camera = s.create("Main Camera");
            eng::Object& canvas = s.create("Home_UI");
            HomeBuild b{s, camera, canvas};
            build_tournament_panel(b);
        });
        engine->load_scene_now("Home");
        engine->frames(1);
        // The panel is built hidden, so it is looked up with the search that also finds inactive
        // objects, then switched on. The frame after that lets its components run before a test
        // reads them.
        engine->active_scene().find_any("Tournament_Can")->set_active(true);
        engine->frames(1);
    }
    // Fatal assertions return from the function they stand in and need it to return void, which is
    // why this helper and press report nothing to their caller.
    void give_records(const std::string& file) {
        std::string why;
        ASSERT_TRUE(Load_Tournament_Records(kData + file, &Scene_Tournament_Records(), &why))
            << why;
    }
    eng::Object* find(const std::string& name) { return engine->active_scene().find_any(name); }
    // Visible means that the object and its parents are active. An object that does not exist
    // counts as not shown.
    bool shown(const std::string& name) {
        eng::Object* o = find(name);
        return o && o->active_in_hierarchy();
    }
    std::string text_of(const std::string& name) {
        eng::Object* o = find(name);
        eng::Text* t = o ? o->get<eng::Text>() : nullptr;
        // The marker names the object in a failure and cannot be confused with a label that exists
        // but is empty.
        return t ? t->text() : "<no text " + name + ">";
    }
    void press(const std::string& name) {
        eng::Object* o = find(name);
        ASSERT_NE(o, nullptr) << name;
        // An empty string from press_button means the press went through. The frame after it lets
        // the screen react before the caller checks.
        ASSERT_EQ(eng::press_button(*o), "");
        engine->frames(1);
    }
    // Valid once open_screen has run, since the component it dereferences is created with the
    // screen.
    Daily_Weekly_Ranking& ranking() { return *Daily_Weekly_Ranking::Instance; }
};

}  // namespace

TEST_F(TournamentScreen, EmptyRecordsLeadBothBoardsToTheTryAgainPanel) {
    open_screen();
    ASSERT_NE(Daily_Weekly_Ranking::Instance, nullptr);
    EXPECT_EQ(text_of("YesterDay_Winner_TXT"), "Tirumok");
    EXPECT_EQ(text_of("LastWeek_Winner_TXT"), "Tirumok");
    // Both boards are tried on one screen, so the second press also shows that the first left
    // nothing open.
    for (const char* board : {"BT_DailyTounament", "BT_WeeklyTounament"}) {
        press(board);
        EXPECT_TRUE(shown("TryAginSomeTime_Can")) << board;
        EXPECT_FALSE(shown("Daily_Can")) << board;
        EXPECT_FALSE(shown("Weekly_Can")) << board;
        EXPECT_FALSE(shown("No_Internet_Can")) << board;
        // Closing the panel matters for the next board, whose check would otherwise pass on the
        // panel left from this one.
        press("TryAginSomeTime_Can_OK_BT");
        EXPECT_FALSE(shown("TryAginSomeTime_Can"));
    }
    // Nothing runs, so no mark of a running tournament or of a winner shows.
    for (const char* mark :
         {"Daily_Live_Obj", "Weekly_Live_Obj", "YesterDay_Winner_Obj", "LastWeek_Winner_Obj"})
        EXPECT_FALSE(shown(mark)) << mark;
}

TEST_F(TournamentScreen, WithoutNetworkTheBoardsShowTheNoConnectionNotice) {
    // Good records are loaded on purpose, so the missing network is the one reason left for the
    // board to stay closed.
    give_records("tournament_ranked15.json");
    net = eng::Reachability::NotReachable;
    open_screen();
    press("BT_DailyTounament");
    EXPECT_TRUE(shown("No_Internet_Can"));
    EXPECT_FALSE(shown("Daily_Can"));
    EXPECT_FALSE(shown("TryAginSomeTime_Can"));
    // Nothing was filled either.
    EXPECT_EQ(text_of("Daily_PlayerName_TXT_0"), "");
}

TEST_F(TournamentScreen, APlayerRankedFifteenthSeesTheTopTenAndHisOwnRow) {
    give_records("tournament_ranked15.json");
    // A stored name other than the guest one makes the player count as logged in.
    store.set_string(keys::User_Name, "Munna");
    open_screen();
    press("BT_DailyTounament");
    ASSERT_TRUE(shown("Daily_Can"));
    const auto& list = CallingScript::Instance->winner.data.daily_winners;
    ASSERT_EQ(list.size(), 12u);  // more than the board has rows: only ranks 1-10 show
    // The ten ranked rows follow the order of the list, and a score of 0 is shown as a dash.
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(text_of("Daily_PlayerName_TXT_" + n), list[i].user_fname) << i;
        const std::string cut = list[i].user_score > 0 ? std::to_string(list[i].user_score) : "-";
        EXPECT_EQ(text_of("Daily_CUT_TXT_" + n), cut) << i;
    }
    EXPECT_EQ(text_of("Daily_CUT_TXT_9"), "-");  // the tenth cut nothing
    EXPECT_EQ(text_of("Daily_PlayerName_TXT_10"), "Munna");
    EXPECT_EQ(text_of("Daily_CUT_TXT_10"), "-");  // his own score is 0
    EXPECT_TRUE(shown("Daily_Last_Rank_Obj"));
    EXPECT_EQ(text_of("Daily_Last_Rank_TXT"), "15");
    // Row numbers start at 1 while object names start at 0, so row 11, the player's own, is the
    // object ending in 10. He is ranked 15th, outside the ten, and so that extra row is the one
    // highlighted.
    EXPECT_EQ(ranking().Daily_PlayerRANK_ID, 11);
    for (int i = 0; i < Daily_Weekly_Ranking::Board_Rows; ++i)
        EXPECT_EQ(shown("Daily_User_Rank_Obj_" + std::to_string(i)), i == 10) << i;
}

TEST_F(TournamentScreen, APlayerInTheTopTenHasHisRowHighlightedAndNoOwnRankLine) {
    give_records("tournament_ranked15.json");
    store.set_string(keys::User_Name, "Munna");
    open_screen();
    press("BT_WeeklyTounament");
    ASSERT_TRUE(shown("Weekly_Can"));
    // Second place is row 2, so the highlight belongs on the object ending in 1, as the loop below
    // checks.
    EXPECT_EQ(ranking().Weekly_PlayerRANK_ID, 2);
    EXPECT_FALSE(shown("Weekly_Last_Rank_Obj"));
    // Index 9 is the tenth and last ranked row.
    EXPECT_EQ(text_of("Weekly_PlayerName_TXT_9"), "Meera");
    // Eleven winners: the eleventh has no row, and the player's own row stays empty.
    ASSERT_EQ(CallingScript::Instance->winner.data.weekly_winners.size(), 11u);
    EXPECT_EQ(text_of("Weekly_PlayerName_TXT_10"), "");
    EXPECT_EQ(text_of("Weekly_CUT_TXT_10"), "");
    for (int i = 0; i < Daily_Weekly_Ranking::Board_Rows; ++i)
        EXPECT_EQ(shown("Weekly_User_Rank_Obj_" + std::to_string(i)), i == 1) << i;
}

TEST_F(TournamentScreen, AGuestSeesNoOwnRankLineNoHighlightAndTheLoginMarks) {
    give_records("tournament_ranked15.json");
    open_screen();  // "User_Name" never stored: a guest
    press("BT_DailyTounament");
    // The row number and rank text come out the same as for the named player in the same records.
    // What differs for a guest is that the line and the highlight stay hidden.
    EXPECT_EQ(ranking().Daily_PlayerRANK_ID, 11);
    EXPECT_EQ(text_of("Daily_Last_Rank_TXT"), "15");
    EXPECT_FALSE(shown("Daily_Last_Rank_Obj"));
    for (int i = 0; i < Daily_Weekly_Ranking::Board_Rows; ++i)
        EXPECT_FALSE(shown("Daily_User_Rank_Obj_" + std::to_string(i))) << i;
    // The login marks appear on both boards, although just the daily one was opened.
    EXPECT_TRUE(shown("Daily_Login_Required_Obj"));
    EXPECT_TRUE(shown("Weekly_Login_Required_Obj"));
    EXPECT_TRUE(shown("Login_Profile_Img_Guest"));
    EXPECT_FALSE(shown("Login_Profile_Img_Player"));
}

TEST_F(TournamentScreen, TheLoginLineFollowsTheNameAndTheReward) {
    struct Case {
        const char* name;  // nullptr: never stored
        int reward;
        const char* line;
        bool guest_picture;
    };
    // The name alone decides the picture and the login marks, and a stored "GUEST" counts like no
    // name at all. The line depends on both values: with reward 0 it offers the coins even to a
    // named player, and with reward 1 it reads Login for a guest and Logout for a named player.
    const Case cases[] = {{nullptr, 0, "Login To Get 500 Coin", true},
                          {nullptr, 1, "Login", true},
                          {"GUEST", 1, "Login", true},
                          {"Munna", 0, "Login To Get 500 Coin", false},
                          {"Munna", 1, "Logout", false}};
    open_screen();
    for (const Case& c : cases) {
        if (c.name)
            store.set_string(keys::User_Name, c.name);
        else
            store.delete_key(keys::User_Name);
        store.set_int(keys::OneTimeLogin_Reward, c.reward);
        // The screen stays open between cases; a single frame is enough for it to pick up the
        // changed preferences.
        engine->frames(1);
        const std::string what =
            std::string(c.name ? c.name : "(none)") + "/" + std::to_string(c.reward);
        EXPECT_EQ(text_of("Login_Reward_TXT"), c.line) << what;
        EXPECT_EQ(shown("Login_Profile_Img_Guest"), c.guest_picture) << what;
        EXPECT_EQ(shown("Login_Profile_Img_Player"), !c.guest_picture) << what;
        EXPECT_EQ(shown("Daily_Login_Required_Obj"), c.guest_picture) << what;
    }
}

TEST_F(TournamentScreen, YesterdaysWinnerIsStoredAndTheWinnerHimselfMayClaim) {
    give_records("tournament_ranked15.json");
    store.set_string(keys::User_Name, "Rehan");
    struct Case {
        const char* my_id;
        const char* text;
        bool claim;
    };
    // The record's winner is "p-3"; a player without an id is never the winner.
    const Case cases[] = {{"p-3", "YOU", true}, {"p-4", "Rehan", false}, {"", "Rehan", false}};
    for (const Case& c : cases) {
        store.set_string(keys::USER_ID_GET, c.my_id);
        // The screen is rebuilt after the id is stored, so the case tests what a player sees on
        // opening it.
        open_screen();
        EXPECT_EQ(text_of("YesterDay_Winner_TXT"), c.text) << c.my_id;
        EXPECT_EQ(shown("YesterDay_Claim_BT"), c.claim) << c.my_id;
        EXPECT_TRUE(shown("YesterDay_Winner_Obj"));
        EXPECT_TRUE(shown("Daily_Live_Obj"));
        EXPECT_TRUE(shown("Weekly_Live_Obj"));
        // The stored name is the record's own, even in the case where the label says YOU.
        EXPECT_EQ(store.get_string(keys::YesterDay_Winner_Name), "Rehan");
    }
}

TEST_F(TournamentScreen, WithoutAWinnerRecordTheStoredNameShowsOrTirumok) {
    // A running day with no winner record: the last name stored, else the default.
    Tournament_Records& r = Scene_Tournament_Records();
    r.evnt.data.daily.push_back({});
    // Status 1 marks the day as running, but both winner lists stay empty.
    r.evnt.data.daily.back().status = 1;
    open_screen();
    EXPECT_EQ(text_of("YesterDay_Winner_TXT"), "Tirumok");
    store.set_string(keys::YesterDay_Winner_Name, "Zoya");
    // Called directly to refresh the labels on the open screen after the stored name changed.
    ranking().Server_BTN_Enable_True();
    EXPECT_EQ(text_of("YesterDay_Winner_TXT"), "Zoya");
    EXPECT_TRUE(shown("YesterDay_Winner_Obj"));
    EXPECT_FALSE(shown("Daily_Live_Obj"));  // no leaderboard to show
}

TEST_F(TournamentScreen, AFinishedWeekClosesBothBoardsAndShowsLastWeeksWinner) {
    give_records("tournament_ranked15.json");
    Tournament_Records& r = Scene_Tournament_Records();
    // The week counts as finished once the events list a last week's winner. The winner's name
    // comes from the separate entry added to the winners below.
    r.evnt.data.last_week_winner.push_back({});
    r.winner.data.last_week_winner.push_back({});
    r.winner.data.last_week_winner.back().user_fname = "Tariq";
    open_screen();
    EXPECT_EQ(text_of("LastWeek_Winner_TXT"), "Tariq");
    EXPECT_EQ(store.get_string(keys::LastWeek_Winner_Name), "Tariq");
    EXPECT_TRUE(shown("LastWeek_Winner_Obj"));
    // The loaded file still holds its running day and week, so these checks show that a finished
    // week overrides them.
    EXPECT_FALSE(shown("Daily_Live_Obj"));
    EXPECT_FALSE(shown("Weekly_Live_Obj"));
}

TEST_F(TournamentScreen, TheContactFormClosesOnlyForAMobileNumberOfTenCharacters) {
    give_records("tournament_ranked15.json");
    store.set_string(keys::User_Name, "Rehan");
    // The id matches the record's winner, without which the claim button pressed below would not
    // be shown.
    store.set_string(keys::USER_ID_GET, "p-3");
    open_screen();
    press("YesterDay_Claim_BT");
    ASSERT_TRUE(shown("UserDetail_Can"));
    auto* address = find("Address")->get<eng::InputField>();
    auto* mobile = find("Mobile_NO")->get<eng::InputField>();
    address->type_text("12 Pol Street, Ahmedabad");
    // The field is stored as it is typed, before the form is submitted.
    EXPECT_EQ(store.get_string(keys::User_Address_Store), "12 Pol Street, Ahmedabad");
    struct Case {
        const char* mobile;
        bool stays_open;
    };
    // Length is what counts, not digits: nine characters keep the form open, ten close it, and the
    // spaced number with its country code passes with 15.
    const Case cases[] = {
        {"", true}, {"987654321", true}, {"9876543210", false}, {"+91 98765 43210", false}};
    for (const Case& c : cases) {
        // A case that passes closes the form, so it is opened again before the next number is
        // typed.
        find("UserDetail_Can")->set_active(true);
        mobile->type_text(c.mobile);
        // Even a number too short to submit is stored, because storing happens on typing and the
        // length is checked on the button.
        EXPECT_EQ(store.get_string(keys::User_Mobile_Store), c.mobile);
        press("WinnerDataUpload");
        EXPECT_EQ(shown("UserDetail_Can"), c.stays_open) << c.mobile;
    }
}

// Names come from outside: tags in them must not style the board, line breaks must not
// break a row, and a long name is cut to its cell instead of running off the panel.
TEST_F(TournamentScreen, NamesShowWithoutTheirTagsAndCutToTheirCell) {
    give_records("tournament_ranked15.json");
    const std::string long_name =
        "Maharaja Ranjit Singh of the Golden Rooftops and the Five Rivers";
    // The names are changed after loading and before the screen is built, so they reach the board
    // as outside data would.
    auto& data = Scene_Tournament_Records().winner.data;
    data.daily_winners[0].user_fname = "<color=#ff0000><size=120>Kabir</size></color>";
    data.daily_winners[1].user_fname = long_name;
    // The line break must turn into a space, and the tag must go although nothing closes it.
    data.daily_winners[2].user_fname = "Line\nBreak<b>";
    // Here both rules meet: the tags have to go before the name is cut, or they would use up the
    // width of the cell.
    data.yesterday_winner[0].user_fname = "<size=200>" + long_name + "</size>";
    store.set_string(keys::User_Name, "Munna");
    open_screen();
    press("BT_DailyTounament");
    ASSERT_TRUE(shown("Daily_Can"));

    EXPECT_EQ(text_of("Daily_PlayerName_TXT_0"), "Kabir");
    EXPECT_EQ(text_of("Daily_PlayerName_TXT_2"), "Line Break");
    for (const char* name :
         {"Daily_PlayerName_TXT_0", "Daily_PlayerName_TXT_1", "YesterDay_Winner_TXT"}) {
        eng::Text* t = find(name)->get<eng::Text>();
        EXPECT_FALSE(t->rich_text) << name << ": nothing left in a name may style it";
        const float cell = find(name)->get<eng::RectTransform>()->rect().size().x;
        // The estimate is in ems, so multiplying by the font size gives a width comparable with
        // the cell's.
        EXPECT_LE(eng::estimated_ems(t->text()) * t->font_size, cell) << name << ": " << t->text();
    }
    for (const char* name : {"Daily_PlayerName_TXT_1", "YesterDay_Winner_TXT"}) {
        const std::string shown_name = text_of(name);
        // Guards the subtraction below, which would wrap around for a shorter text, and proves
        // that some of the name is left before the ellipsis.
        ASSERT_GT(shown_name.size(), 3u) << name;
        // The three bytes are one ellipsis character in UTF-8, hence the 3 in the lengths here.
        EXPECT_EQ(shown_name.substr(shown_name.size() - 3), "\xe2\x80\xa6") << shown_name;
        // What stands before the ellipsis must be the unchanged beginning of the full name.
        EXPECT_EQ(long_name.rfind(shown_name.substr(0, shown_name.size() - 3), 0), 0u)
            << shown_name;
    }
    // The record's name is kept as it came; only the board's showing of it is cleaned.
    EXPECT_EQ(store.get_string(keys::YesterDay_Winner_Name), "<size=200>" + long_name + "</size>");
}
