// Rewarded videos: a visible countdown on the real clock; the reward only for a
// video watched to its end, once; nothing for one closed early.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads_fixture.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/ui/image.h"

using namespace eng;

namespace {

// Every test starts with a loaded video of 15 s, the length set in quick().
class RewardedTest : public AdsPlatformTest {
  protected:
    std::shared_ptr<RewardedAd> ad;
    int earned = 0, closed = 0;
    Reward last;

    void SetUp() override {
        AdsPlatformTest::SetUp();
        RewardedAd::load("unit", {}, [this](std::shared_ptr<RewardedAd> a, std::optional<AdError>) {
            ad = std::move(a);
        });
        play(0.6);
        ASSERT_TRUE(ad);
        ad->events.closed = [this] { ++closed; };
    }

    // The reward callback is handed to show() and is separate from the ad's events. That is why a
    // destroyed ad can fall silent and still pay.
    void show() {
        ad->show([this](const Reward& r) {
            ++earned;
            last = r;
        });
    }
};

TEST_F(RewardedTest, AVideoWatchedToTheEndPaysOnce) {
    show();
    // 14.9 s is 894 frames, just short of the 900 in the video; 12 more pass its end.
    play(14.9);
    EXPECT_EQ(earned, 0);
    play(0.2);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(last.type, "coins");
    EXPECT_EQ(last.amount, 100);
    EXPECT_TRUE(shown("Ad_Rewarded_End"));
    EXPECT_EQ(text_of("Ad_Rewarded_Countdown_TXT"), "Reward earned");
    play(3);
    EXPECT_EQ(press("Ad_Rewarded_Close"), "") << "after the end the close button closes at once";
    play(0.05);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(shown("Ad_Rewarded"));
}

TEST_F(RewardedTest, AVideoClosedEarlyPaysNothing) {
    show();
    play(6);
    EXPECT_EQ(press("Ad_Rewarded_Close"), "");
    EXPECT_TRUE(shown("Ad_Rewarded_Confirm"));
    EXPECT_EQ(text_of("Ad_Rewarded_Confirm_TXT"), "You will lose your reward.");
    EXPECT_EQ(press("Ad_Rewarded_Close_Video"), "");
    // Much longer than the 9 s of video that were left, so a video still running unseen would have
    // paid by now.
    play(20);
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(shown("Ad_Rewarded"));
}

TEST_F(RewardedTest, TheVideoStandsStillWhileTheCloseIsAskedAndKeepWatchingGoesOn) {
    show();
    play(5);
    press("Ad_Rewarded_Close");
    play(30);  // the question is open: no video time passes
    EXPECT_EQ(earned, 0);
    // 15 s less the 5 s watched; the 30 s under the open question are not counted.
    EXPECT_EQ(text_of("Ad_Rewarded_Countdown_TXT"), "Reward in 10 s");
    EXPECT_EQ(press("Ad_Rewarded_Keep_Watching"), "");
    EXPECT_FALSE(shown("Ad_Rewarded_Confirm"));
    // 5 + 9.9 s is 14.9 s of video, still unpaid; the next 0.2 s reaches the end.
    play(9.9);
    EXPECT_EQ(earned, 0);
    play(0.2);
    EXPECT_EQ(earned, 1);
}

TEST_F(RewardedTest, TheCountdownAndProgressRunOnTheRealClock) {
    engine.time().set_time_scale(0);
    show();
    EXPECT_EQ(text_of("Ad_Rewarded_Countdown_TXT"), "Reward in 15 s");
    play(3);
    EXPECT_EQ(text_of("Ad_Rewarded_Countdown_TXT"), "Reward in 12 s");
    auto* bar = find("Ad_Rewarded_Progress")->get<eng::Image>();
    // 3 of 15 s is a fifth of the bar.
    EXPECT_NEAR(bar->fill_amount, 0.2f, 0.01f);
    play(12.1);
    EXPECT_EQ(earned, 1);
}

TEST_F(RewardedTest, TheRewardStillComesWhenTheOwnerDestroyedTheAdMeanwhile) {
    show();
    // Destroyed in the middle of the video and then let go by its owner: the viewer can still earn
    // what was promised, but the closed event no longer comes.
    ad->destroy();
    ad.reset();
    play(15.1);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(press("Ad_Rewarded_Close"), "");
    EXPECT_EQ(closed, 0) << "a destroyed ad reports no events";
}

}  // namespace

TEST_F(RewardedTest, TheBackKeyAsksFirstAndOverTheQuestionKeepsWatching) {
    // One full key stroke. The frames after the release let the key come up before the next call,
    // so that each call counts as a new press.
    auto back = [this] {
        input.press_key(Key::Escape);
        play(0.05);
        input.release_key(Key::Escape);
        play(0.05);
    };
    show();
    play(5);
    back();
    EXPECT_TRUE(shown("Ad_Rewarded_Confirm")) << "the key is the close button: it asks";
    back();
    EXPECT_FALSE(shown("Ad_Rewarded_Confirm")) << "over the question it is Keep watching";
    EXPECT_TRUE(shown("Ad_Rewarded"));
    // With the 5 s before the question this makes 15.5 s, enough to end the video even if none of
    // the time spent in back() counts.
    play(10.5);
    EXPECT_EQ(earned, 1);
    back();
    EXPECT_FALSE(shown("Ad_Rewarded")) << "after the end it closes at once";
    EXPECT_EQ(closed, 1);
}
