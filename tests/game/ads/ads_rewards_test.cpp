// What a rewarded video pays, and to whom: the hand-back to the home screen or the
// play scene, the store side of the home screen's reward, and nothing for a video
// closed early.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/Video_Reward_Hand_Back.h"
#include "ads/Video_Reward_Payout.h"
#include "game/ads/ads_fixture.h"
#include "state/PrefKeys.h"

namespace {

using Screen = Video_Reward_Hand_Back::Screen;

// A stand-in for a screen that takes video rewards.
struct FakeReceiver {
    // The log belongs to the test and must outlive the receiver, since the callback writes through
    // this pointer.
    std::vector<std::string>* log;
    std::string name;
    // Declared last, so it is destroyed first: the registration ends while the name its callback
    // reads still exists.
    Video_Reward_Hand_Back::Registration reg;

    // The callback keeps this object's address, so a receiver has to stay where it was built. That
    // is why the tests use emplace, make_unique or a plain local and don't copy or move one.
    FakeReceiver(std::vector<std::string>& l, std::string n, Screen s)
        : log(&l), name(std::move(n)) {
        auto pay = [this] { log->push_back(name); };
        reg = s == Screen::Home ? Video_Reward_Hand_Back::Register_Home(pay)
                                : Video_Reward_Hand_Back::Register_Play(pay);
    }
};

TEST(VideoRewardHandBack, HomeIsPaidBeforeThePlaySceneAndEachOnlyWhileRegistered) {
    struct Case {
        bool home, play;
        std::vector<std::string> paid;
    };
    for (const Case& c : {Case{false, false, {}}, Case{true, false, {"home"}},
                          Case{false, true, {"play"}}, Case{true, true, {"home", "play"}}}) {
        std::vector<std::string> log;
        // Built after the log and empty at first, so both receivers leave at the end of each
        // round, before the log they write to, and the next round starts with nobody registered.
        std::optional<FakeReceiver> home, play;
        if (c.home) home.emplace(log, "home", Screen::Home);
        if (c.play) play.emplace(log, "play", Screen::Play);
        // The return value counts the receivers paid: 0, 1, 1 and 2 over the four cases.
        EXPECT_EQ(Video_Reward_Hand_Back::Hand_Back(), static_cast<int>(c.paid.size()));
        EXPECT_EQ(log, c.paid);
    }
    // The last round had both screens registered, so these two checks show that destroying a
    // receiver is enough to free its place.
    EXPECT_FALSE(Video_Reward_Hand_Back::Has_Receiver(Screen::Home)) << "gone with its screen";
    EXPECT_FALSE(Video_Reward_Hand_Back::Has_Receiver(Screen::Play));
}

TEST(VideoRewardHandBack, ALaterScreenReplacesAnEarlierOneWhoseLeavingThenChangesNothing) {
    std::vector<std::string> log;
    auto first = std::make_unique<FakeReceiver>(log, "first home", Screen::Home);
    // Registers for the home screen while the first receiver is still alive; the newcomer takes
    // the place and the earlier registration turns inactive.
    FakeReceiver second(log, "second home", Screen::Home);
    EXPECT_FALSE(first->reg.Active());
    EXPECT_TRUE(second.reg.Active());
    // Giving up a registration that was already replaced must not clear the place, or the second
    // screen would lose its reward.
    first.reset();  // the old screen goes after the new one came
    Video_Reward_Hand_Back::Hand_Back();
    EXPECT_EQ(log, std::vector<std::string>{"second home"});
}

TEST(VideoRewardHandBack, AReceiverMayLeaveWhileItIsPaid) {
    Video_Reward_Hand_Back::Registration reg;
    int paid = 0;
    // The callback releases its own registration while the hand-back is still running it. The
    // second hand-back then finds nobody, so the count stays at 1.
    reg = Video_Reward_Hand_Back::Register_Play([&] {
        ++paid;
        reg.Release();
    });
    Video_Reward_Hand_Back::Hand_Back();
    Video_Reward_Hand_Back::Hand_Back();
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsGameTest, AVideoWatchedToTheEndIsHandedBackOnce) {
    std::vector<std::string> log;
    FakeReceiver play_scene(log, "revival", Screen::Play);
    install();
    watch_video_to_end();
    EXPECT_EQ(log, std::vector<std::string>{"revival"}) << "paid as the video ends";
    // Two more seconds, the close button and another second give a second payment every chance to
    // appear; the log still has its one entry.
    play(2);
    press("Ad_Rewarded_Close");
    play(1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(AdsGameTest, AVideoClosedEarlyHandsNothingBack) {
    std::vector<std::string> log;
    FakeReceiver home(log, "home", Screen::Home);
    install();
    ADS_Manager::instance->ShowRewardedVideo();
    play(8);
    // Leaving before the end takes two presses: the close button, then the button that really
    // closes the video.
    EXPECT_EQ(press("Ad_Rewarded_Close"), "");
    EXPECT_EQ(press("Ad_Rewarded_Close_Video"), "");
    EXPECT_FALSE(controller->rewardvideoloaded) << "the video was used up";
    // Two loads in all: the one made before the video was shown and the one started by closing it.
    EXPECT_EQ(loads(eng::AdFormat::Rewarded), 2) << "closing started the next load";
    // Long enough for the new load to finish and for a late payment, if there were one, to reach
    // the log.
    play(20);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(shown("Ad_Rewarded"));
    EXPECT_TRUE(controller->rewardvideoloaded) << "and the next video is ready";
}

// A home screen that pays its video rewards through the store, as the real one will.
class FakeHomeScreen : public eng::Behaviour {
  public:
    Video_Reward_Hand_Back::Registration reg;
    std::vector<Video_Reward> paid;
    void on_created() override {
        // The reward is read from the store when the hand-back comes, not when the screen
        // registers, so it follows the keys as they stand then. A copy is kept for the test, and
        // the screen passes itself as the owner of the payment.
        reg = Video_Reward_Hand_Back::Register_Home([this] {
            Video_Reward r = Video_Reward_Payout::Read();
            paid.push_back(r);
            Video_Reward_Payout::Pay(*this, r);
        });
    }
};

TEST_F(AdsGameTest, ACoinVideoAdds100CoinsOneSecondAfterTheReward) {
    store.set_int(keys::TOTAL_COIN, 500);
    // Value 1 picks the coin reward. The kite screen value is only carried along in the record
    // that was read.
    store.set_int(keys::VIDEO_REWARD_CLICK, 1);
    store.set_int(keys::KITE_SCREEN_CLICK, 2);
    auto& home = engine.create("HomeScreen").add<FakeHomeScreen>();
    install();
    watch_video_to_end();
    ASSERT_EQ(home.paid.size(), 1u);
    EXPECT_TRUE(home.paid[0].Coins());
    EXPECT_EQ(home.paid[0].KITE_SCREEN_CLICK, 2);
    press("Ad_Rewarded_Close");  // the game's clock runs again from here
    // The coins are due one second after the close: at 0.9 s the total is still 500, and at 0.9 +
    // 0.15 = 1.05 s it is 600. The three seconds after that show they are added once.
    play(0.9);
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 500);
    play(0.15);
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 600);
    play(3);
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 600);
    EXPECT_EQ(store.get_int(keys::TOTAL_SPIN), 0);
}

TEST_F(AdsGameTest, TheStoredRewardDecidesWhatAVideoPays) {
    struct Case {
        int video_reward_click;
        int coins, spins;  // added
    };
    // 1 pays 100 coins, 2 pays one spin, and 0 or an unknown number such as 7 pays nothing.
    for (const Case& c : {Case{1, 100, 0}, Case{2, 0, 1}, Case{0, 0, 0}, Case{7, 0, 0}}) {
        store.set_int(keys::TOTAL_COIN, 500);
        store.set_int(keys::TOTAL_SPIN, 1);
        store.set_int(keys::VIDEO_REWARD_CLICK, c.video_reward_click);
        auto& owner = engine.create("Owner").add<FakeHomeScreen>();
        // Pays directly, with no video and no hand-back, so only the stored value decides the
        // result.
        Video_Reward_Payout::Pay(owner, Video_Reward_Payout::Read());
        EXPECT_EQ(store.get_int(keys::TOTAL_SPIN), 1 + c.spins) << "a spin comes at once";
        play(1.1);
        EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 500 + c.coins) << c.video_reward_click;
        EXPECT_EQ(store.get_int(keys::TOTAL_SPIN), 1 + c.spins) << c.video_reward_click;
        // Each round makes its own owner, so this one is destroyed and the engine run on a little
        // before the next is created.
        engine.destroy(owner.object());
        play(0.05);
    }
}

TEST_F(AdsGameTest, CoinsArrivingLaterKeepWhatWasSpentMeanwhile) {
    store.set_int(keys::TOTAL_COIN, 500);
    store.set_int(keys::VIDEO_REWARD_CLICK, 1);
    auto& owner = engine.create("Owner").add<FakeHomeScreen>();
    Video_Reward_Payout::Pay(owner, Video_Reward_Payout::Read());
    play(0.5);
    // The coins must be added to the balance found when they arrive: 200 + 100 = 300. A total
    // worked out when the payment was asked for would write 600 and undo the purchase.
    store.set_int(keys::TOTAL_COIN, 200);  // a purchase during the second
    play(0.6);
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 300);
}

}  // namespace
