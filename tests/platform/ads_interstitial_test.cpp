// Interstitials: they cover the screen and its touches, can be closed only after
// their countdown, are shown once, and report their events in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/ui/canvas.h"

using namespace eng;

namespace {

// Each test starts with one loaded ad. Events go into one log as short strings, so that a single
// comparison checks which events came and in what order. Every ad loaded through load() writes to
// the same log.
class InterstitialTest : public AdsPlatformTest {
  protected:
    std::shared_ptr<InterstitialAd> ad;
    std::vector<std::string> log;

    void SetUp() override {
        AdsPlatformTest::SetUp();
        ad = load();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the ad
        // without checking it.
        ASSERT_TRUE(ad);
    }

    // Loads an ad and plays until it is there; the result is null if the load failed. The callback
    // writes to a local variable by reference, so the answer must come before this returns: 0.6 s
    // of frames covers the 0.5 s load.
    std::shared_ptr<InterstitialAd> load() {
        std::shared_ptr<InterstitialAd> got;
        InterstitialAd::load("unit", {},
                             [&got](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) {
                                 got = std::move(a);
                             });
        play(0.6);
        if (got) record(*got);
        return got;
    }

    // The callbacks capture the fixture and not the ad, so they add no owner that would keep the
    // ad alive. A failure is logged with its code, as in "failed 4".
    void record(FullScreenAd& a) {
        a.events.opened = [this] { log.push_back("opened"); };
        a.events.impression = [this] { log.push_back("impression"); };
        a.events.paid = [this](const AdValue& v) { log.push_back("paid " + v.currency_code); };
        a.events.clicked = [this] { log.push_back("clicked"); };
        a.events.closed = [this] { log.push_back("closed"); };
        a.events.failed_to_show = [this](const AdError& e) {
            log.push_back("failed " + std::to_string(e.code));
        };
    }
};

TEST_F(InterstitialTest, ShowingCoversTheScreenAndReportsOpenedImpressionPaid) {
    EXPECT_TRUE(ad->can_show_ad());
    ad->show();
    EXPECT_TRUE(shown("Ad_Interstitial"));
    EXPECT_EQ(log, (std::vector<std::string>{"opened", "impression", "paid INR"}));
    EXPECT_FALSE(ad->can_show_ad());
    EXPECT_TRUE(ad->on_screen());
    // Every point of the screen lands on the ad, so nothing under it can be pressed.
    for (Vec2 p : {Vec2{5, 5}, Vec2{960, 540}, Vec2{1915, 1075}, Vec2{1500, 100}}) {
        Object* hit = ui.raycast(engine, p);
        ASSERT_NE(hit, nullptr);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix: the hit may be the ad itself or something inside it.
        EXPECT_EQ(hit->path().rfind("AdNetwork/Ad_FullScreen_Can/Ad_Interstitial", 0), 0u)
            << hit->path();
    }
}

TEST_F(InterstitialTest, TheCloseButtonComesAfterTheCountdownInRealTime) {
    engine.time().set_time_scale(0);  // the game's clock stopped: the countdown still runs
    ad->show();
    play(0.05);
    // The seconds left are rounded up: after 0.05 s, 4.95 s remain and "5" shows; after 2.05 s,
    // 2.95 s remain and "3" shows.
    EXPECT_EQ(text_of("Ad_Interstitial_Countdown_TXT"), "5");
    EXPECT_NE(press("Ad_Interstitial_Close"), "");
    play(2);
    EXPECT_EQ(text_of("Ad_Interstitial_Countdown_TXT"), "3");
    play(2.9);
    // 4.95 s have passed, just short of the 5 s countdown; the next 0.1 s crosses it.
    EXPECT_FALSE(shown("Ad_Interstitial_Close"));
    play(0.1);
    EXPECT_FALSE(shown("Ad_Interstitial_Countdown"));
    EXPECT_EQ(press("Ad_Interstitial_Close"), "");
    EXPECT_EQ(log.back(), "closed");
    // The closed event comes within the press itself, but the ad is looked for only after a few
    // more frames.
    play(0.05);
    EXPECT_FALSE(shown("Ad_Interstitial"));
    EXPECT_FALSE(ad->on_screen());
}

TEST_F(InterstitialTest, AnAdIsShownOnlyOnce) {
    ad->show();
    play(5.1);
    press("Ad_Interstitial_Close");
    play(0.05);
    log.clear();
    ad->show();
    // Code 4 answers a second show of a used ad; an ad refused because another is on screen gets
    // 5.
    EXPECT_EQ(log, (std::vector<std::string>{"failed 4"}));
    EXPECT_FALSE(shown("Ad_Interstitial"));
}

TEST_F(InterstitialTest, OneFullScreenAdAtATime) {
    auto second = load();
    ASSERT_TRUE(second);
    ad->show();
    // Drops the first ad's opening events, so that what remains can only come from the second
    // show().
    log.clear();
    second->show();
    EXPECT_EQ(log, (std::vector<std::string>{"failed 5"}));
    EXPECT_TRUE(second->can_show_ad()) << "it may still be shown later";
}

TEST_F(InterstitialTest, ADestroyedAdOnScreenStaysUntilClosedButReportsNothing) {
    ad->show();
    // Watches the ad without owning it: once the test's pointer is reset, the ad lives only as
    // long as something on the platform's side holds it.
    std::weak_ptr<InterstitialAd> weak = ad;
    ad->destroy();
    ad.reset();  // the owner lets go; the ad on screen keeps itself
    log.clear();
    play(5.1);
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(press("Ad_Interstitial_Close"), "");
    play(0.05);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(net->full_screen_showing());
}

TEST_F(InterstitialTest, TheCallToActionReportsAClick) {
    ad->show();
    EXPECT_EQ(press("Ad_Interstitial_Action"), "");
    EXPECT_EQ(log.back(), "clicked");
}

TEST_F(InterstitialTest, WithThePauseOptionTheGameClockStopsWhileTheAdCoversTheScreen) {
    net->set_pause_app_during_full_screen_ads(true);
    engine.time().set_time_scale(1);
    ad->show();
    // No frame has run since show(), so the clock is stopped by the call itself. Closing gives the
    // old scale back just as directly.
    EXPECT_EQ(engine.time().time_scale(), 0);
    double before = engine.time().frame_time();
    play(5.1);
    // Exact equality is meant: with a scale of 0 the 5.1 s of real time must add nothing to game
    // time.
    EXPECT_EQ(engine.time().frame_time(), before);
    press("Ad_Interstitial_Close");
    EXPECT_EQ(engine.time().time_scale(), 1);
}

TEST_F(InterstitialTest, WithoutThePauseOptionTheGameClockRuns) {
    ad->show();
    EXPECT_EQ(engine.time().time_scale(), 1);
}

// Uses no fixture, because the fixture would install a network.
TEST(InterstitialWithoutNetwork, LoadsFailAtOnceWithAnInternalError) {
    Engine engine;
    std::optional<AdError> error;
    bool answered = false;
    InterstitialAd::load("unit", {},
                         [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError> e) {
                             answered = true;
                             EXPECT_FALSE(a);
                             error = e;
                         });
    // No frame has been played, so the callback must have run inside load().
    EXPECT_TRUE(answered);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, AdError::Internal);
}

}  // namespace

TEST_F(InterstitialTest, TheBackKeyClosesItOnlyOnceTheCloseButtonShows) {
    ad->show();
    play(1);
    input.press_key(Key::Escape);
    play(0.05);
    input.release_key(Key::Escape);
    EXPECT_TRUE(shown("Ad_Interstitial")) << "during the countdown the key does nothing";
    EXPECT_FALSE(input.key_down(Key::Escape)) << "nor does it reach what lies under the ad";
    // 1 + 0.05 + 4.1 s is 5.15 s since the ad opened, past the 5 s countdown, so the same key now
    // closes it.
    play(4.1);
    ASSERT_TRUE(shown("Ad_Interstitial_Close"));
    input.press_key(Key::Escape);
    play(0.05);
    input.release_key(Key::Escape);
    EXPECT_EQ(log.back(), "closed");
    EXPECT_FALSE(shown("Ad_Interstitial"));
}
