// The countdown label and the small rate, share and more-games actions.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/device/clipboard.h"
#include "platform/device/toast.h"
#include "platform/device/url_opener.h"
#include "platform/device/wall_clock.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/ui/text.h"
#include "social/CustomTabs.h"
#include "social/Event_Timer.h"
#include "social/RateUS_Share.h"
#include "state/PrefKeys.h"

namespace {

// Times in these tests are 64-bit tick counts, so a length in seconds is multiplied by this before
// it meets the game's clock.
constexpr int64_t kSecond = eng::kTicksPerSecond;
constexpr int64_t kHour = 3600 * kSecond;

// Widening the days first makes the hour sum, and with it the final product in ticks, 64-bit
// arithmetic. For example, span(0, 5, 4, 3) is 5 * 3600 + 4 * 60 + 3 = 18243 seconds' worth of
// ticks.
int64_t span(int days, int hours, int minutes, int seconds) {
    return ((static_cast<int64_t>(days) * 24 + hours) * 3600 + minutes * 60 + seconds) * kSecond;
}

}  // namespace

// One text is parsed with both values of the flag. Its leading 01/07 gives 1 July when the day
// comes first and 7 January when the month does.
TEST(TournamentCountdown, TheStartDateIsReadDayFirstAsThePlayersCultureWritesIt) {
    eng::LocalDateTime t;
    ASSERT_TRUE(Event_Timer::Parse_Date_Time(Event_Timer::Start_Date_Text, true, &t));
    EXPECT_EQ(t, (eng::LocalDateTime{2019, 7, 1, 0, 0, 1}));
    // Weekdays count from Monday as 0.
    EXPECT_EQ(t.weekday, 0);  // 1 July 2019 was a Monday
    ASSERT_TRUE(Event_Timer::Parse_Date_Time(Event_Timer::Start_Date_Text, false, &t));
    EXPECT_EQ(t, (eng::LocalDateTime{2019, 1, 7, 0, 0, 1}));
    // In turn: a day February lacks, a thirteenth month (valid if the month came first), a missing
    // time, an hour past 23, a trailing PM and an empty text.
    for (const char* bad : {"31/02/2019 00:00:01", "01/13/2019 00:00:01", "01/07/2019",
                            "01/07/2019 24:00:00", "01/07/2019 00:00:01 PM", ""})
        EXPECT_FALSE(Event_Timer::Parse_Date_Time(bad, true, &t)) << bad;
}

TEST(TournamentCountdown, TheLabelShowsDaysUntilTheLastDayThenTheClockThenThatItRuns) {
    struct Case {
        int64_t span;
        const char* label;
    };
    // The rows sit on the edges. Whole days show while at least one is left, with the hours
    // dropped, so 3 days 5 hours reads 3. One second under a day switches to the clock, exactly
    // zero still shows the clock, and a single tick past zero switches to the running text.
    const Case cases[] = {
        {span(3, 5, 0, 0), "tournament start after - 3 Days "},
        {span(1, 0, 0, 0), "tournament start after - 1 Days "},
        {span(0, 23, 59, 59), "tournament start after - 23:59:59"},
        {span(0, 5, 4, 3), "tournament start after - 05:04:03"},
        {span(0, 0, 0, 1), "tournament start after - 00:00:01"},
        {0, "tournament start after - 00:00:00"},
        // Past the start there is nothing to count down to: no clock with minus signs.
        {-1, "tournament is running"},
        {-span(0, 0, 0, 7), "tournament is running"},
        {-span(1, 2, 3, 4), "tournament is running"},
        {-span(2000, 13, 45, 9), "tournament is running"},
    };
    for (const Case& c : cases) EXPECT_EQ(Event_Timer::Label_For(c.span), c.label) << c.span;
}

TEST(TournamentCountdown, BeforeTheStartTheLabelCountsDownAndAfterItSaysTheTournamentRuns) {
    eng::Engine engine;
    eng::Object& o = engine.create("timerLabel");
    auto& label = o.add<eng::Text>();
    // The timer writes into the label it is pointed at, so the link is made before the first frame
    // runs.
    o.add<Event_Timer>().timerLabel = &label;
    eng::LocalDateTime start;
    ASSERT_TRUE(Event_Timer::Parse_Date_Time(Event_Timer::Start_Date_Text, true, &start));
    // Move the clock the game reads to three days and five hours before the start.
    const int64_t to_start = eng::ticks_from_local(start) - eng::local_now_ticks();
    // Shifting by the real distance to the start less 3 days 5 hours leaves that much still to go.
    // The shift is negative when the real date is already past the start. It takes seconds, hence
    // the division.
    eng::shift_wall_clock(static_cast<double>(to_start - span(3, 5, 0, 0)) / kSecond);
    engine.frames(1);
    EXPECT_EQ(label.text(), "tournament start after - 3 Days ");
    // Five hours before, the clock (half a second more, so that the real clock's
    // own creep between the shifts cannot show 04:59:59); long after the start (as
    // today), that it runs.
    eng::shift_wall_clock(static_cast<double>(span(3, 0, 0, 0) - kSecond / 2) / kSecond);
    engine.frames(1);
    EXPECT_EQ(label.text(), "tournament start after - 05:00:00");
    // The distance since the start has to be measured on the unshifted clock, otherwise the two
    // earlier shifts would be counted in it.
    eng::reset_wall_clock();
    const int64_t since_start = eng::local_now_ticks() - eng::ticks_from_local(start);
    eng::shift_wall_clock(static_cast<double>(span(400, 5, 10, 20) - since_start) / kSecond);
    engine.frames(1);
    EXPECT_EQ(label.text(), "tournament is running");
    // The shift lives outside the engine, so it is undone here to keep it from leaking into later
    // tests of the same process.
    eng::reset_wall_clock();
}

// The store is declared before the scope that points at it and the engine last, so the engine is
// destroyed first, while the preferences it may use still exist.
class TournamentActions : public testing::Test {
  protected:
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    RateUS_Share* share = nullptr;
    void SetUp() override { share = &engine.create("RateUS_Share").add<RateUS_Share>(); }
};

TEST_F(TournamentActions, RatingOpensTheStorePageAndEndsTheRatePrompt) {
    share->User_RateUS_Click();
    // The opener remembers the last address, which lets the test check the result of a click.
    EXPECT_EQ(eng::last_opened_url(),
              "https://play.google.com/store/apps/details?id=com.kitefight.rooftop");
    EXPECT_EQ(store.get_int(keys::RATE_CLICK), 1);
}

TEST_F(TournamentActions, MoreGamesOpensTheDevelopersPageWithItsNameEncoded) {
    share->User_MoreGame_Click();
    EXPECT_EQ(eng::last_opened_url(),
              "https://play.google.com/store/apps/developer?id=Rooftop%20Kite%20Games");
}

TEST_F(TournamentActions, SharingCopiesTheShareTextAndSaysSo) {
    share->User_Share_TextURL();
    EXPECT_EQ(eng::clipboard_text(),
              "Download Kite Fight from "
              "https://play.google.com/store/apps/details?id=com.kitefight.rooftop&hl=en");
    // Fatal, because the two checks below dereference the toast.
    ASSERT_NE(eng::Toast::current(), nullptr);
    EXPECT_TRUE(eng::Toast::current()->showing());
    EXPECT_EQ(eng::Toast::current()->message(), RateUS_Share::Share_Copied_Toast);
}

TEST_F(TournamentActions, TheExtraLinkOpensThroughTheCustomTabFallbackOnlyWhenItIsAWebAddress) {
    // The accepted address goes first and then serves as the marker: a refused text must leave it
    // as the last one opened.
    share->Extra_MOREGAME_URL = "https://example.org/kites?from=settings";
    share->EXtra_MoreGame_Link_Open();
    EXPECT_EQ(eng::last_opened_url(), "https://example.org/kites?from=settings");
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "xdg-open --help", ""}) {
        share->Extra_MOREGAME_URL = refused;
        share->EXtra_MoreGame_Link_Open();
        EXPECT_EQ(eng::last_opened_url(), "https://example.org/kites?from=settings") << refused;
        // The launcher is also called directly, so the refusal is proved there and not just in the
        // button's handler.
        EXPECT_FALSE(CustomTabs::LaunchURL(refused)) << refused;
    }
    // Plain http is accepted as well as https, and the opener still works after the refusals.
    EXPECT_TRUE(CustomTabs::LaunchURL("http://example.org/"));
    EXPECT_EQ(eng::last_opened_url(), "http://example.org/");
}
