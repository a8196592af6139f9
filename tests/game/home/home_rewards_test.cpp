// The home scene's rewarded videos: what each kind pays and when, which cool-down
// it restarts; and the shop's forward button on either tab.
#include "ads/Video_Reward_Hand_Back.h"
#include "game/home/home_fixture.h"
#include "platform/ui/ui_particle_burst.h"
#include "state/PrefKeys.h"

namespace {

// The first two numbers go into the store as the kind of video and the screen it was started from;
// the rest is what the payout must do with them.
struct Reward_Case {
    const char* what;
    int video, screen;
    int coins, spins;       // paid in the end
    const char* cool_down;  // the timer restarted, or nullptr
};

// Lets the test framework print a row by its name in its messages instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Reward_Case& c) {
    return os << c.what;
}

class VideoPayout : public HomeTest, public testing::WithParamInterface<Reward_Case> {};

TEST_P(VideoPayout, PaysItsKindAndRestartsItsCoolDown) {
    const Reward_Case c = GetParam();
    start();
    // The balances are read after the start because the defaults may already have put something
    // there; the checks compare against these values instead of 0.
    const int coins = store.get_int(keys::TOTAL_COIN), spins = store.get_int(keys::TOTAL_SPIN);
    // Both keys are set before the hand-back, since the payout is chosen from what they hold at
    // that moment.
    store.set_int(keys::VIDEO_REWARD_CLICK, c.video);
    store.set_int(keys::KITE_SCREEN_CLICK, c.screen);
    // The ad facade pays a completed video through the hand-back.
    ASSERT_EQ(Video_Reward_Hand_Back::Hand_Back(), 1);
    EXPECT_EQ(store.get_int(keys::TOTAL_SPIN), spins + c.spins) << "a spin is paid at once";
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), coins) << "coins come a second later";
    EXPECT_EQ(home->GetCoin_Particle->playing(), c.coins > 0);
    if (c.coins > 0) {
        EXPECT_EQ(home->Coin_TXT_Anim->object().get<eng::Text>()->text(), "+100");
        EXPECT_TRUE(home->Coin_TXT_Anim->is_playing());
    }
    // All three timers are checked, so restarting the wrong one fails as well as restarting none.
    // A row with nullptr expects no timer above 3590.
    for (const char* timer :
         {keys::FREECOIN_ENABLE_TIME, keys::FREECOIN_ENABLE_TIME_2, keys::FREECOIN_ENABLE_TIME_3}) {
        const bool restarted = c.cool_down && std::string(timer) == c.cool_down;
        EXPECT_EQ(store.get_float(timer) > 3590, restarted) << timer;
    }
    // The two waits bracket the one-second delay: 54 frames are too few, and 12 more make 66, past
    // the 60 of a full second. The spins are compared again at the end to show that the wait pays
    // no second one.
    play(0.9);
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), coins);
    play(0.2);
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), coins + c.coins);
    EXPECT_EQ(store.get_int(keys::TOTAL_SPIN), spins + c.spins);
}

// For a coin video the screen picks the timer: 0 none, 1 the first, 2 the second. The spin row
// also has screen 1 yet restarts the third, so the kind of video decides before the screen does.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VideoPayout,
    testing::Values(Reward_Case{"HomeCoins", 1, 0, 100, 0, nullptr},
                    Reward_Case{"KiteSelectCoins", 1, 1, 100, 0, keys::FREECOIN_ENABLE_TIME},
                    Reward_Case{"LevelSelectCoins", 1, 2, 100, 0, keys::FREECOIN_ENABLE_TIME_2},
                    Reward_Case{"FreeSpin", 2, 1, 0, 1, keys::FREECOIN_ENABLE_TIME_3}));

TEST_F(HomeTest, TheVideoButtonsRecordWhatTheVideoPays) {
    start();
    // None of these buttons writes 7, so it shows that the spin video left the key alone. The spin
    // goes first because the coin buttons overwrite the key with 0, 1 and 2.
    store.set_int(keys::KITE_SCREEN_CLICK, 7);
    home->WatchVideo_TO_FreeSpin();
    EXPECT_EQ(store.get_int(keys::VIDEO_REWARD_CLICK), 2);
    EXPECT_EQ(store.get_int(keys::KITE_SCREEN_CLICK), 7) << "a spin video leaves the screen";
    EXPECT_EQ(press("WatchVideo_TO_FreeCoin"), "");
    EXPECT_EQ(store.get_int(keys::VIDEO_REWARD_CLICK), 1);
    EXPECT_EQ(store.get_int(keys::KITE_SCREEN_CLICK), 0);
    home->WatchVideo_TO_FreeCoin_KiteSelect();
    EXPECT_EQ(store.get_int(keys::KITE_SCREEN_CLICK), 1);
    home->WatchVideo_TO_FreeCoin_LevelSlect();
    EXPECT_EQ(store.get_int(keys::KITE_SCREEN_CLICK), 2);
}

TEST_F(HomeTest, LeavingTheHomeScreenDropsItsPayout) {
    start();
    ASSERT_TRUE(Video_Reward_Hand_Back::Has_Receiver(Video_Reward_Hand_Back::Screen::Home));
    home->BT_Classic_Mode();
    // The scene change takes effect in this frame. The old home screen goes with it and must
    // withdraw as receiver, and from here on home no longer points to a live object.
    engine->frames(1);
    EXPECT_FALSE(Video_Reward_Hand_Back::Has_Receiver(Video_Reward_Hand_Back::Screen::Home));
}

TEST_F(HomeTest, TheShopsForwardButtonGoesFromKitesToReelsThenHome) {
    start();
    // The shop opens on its kite tab (its clips run once it is shown).
    home->BT_Inventory_KiteReel();
    EXPECT_TRUE(shown("KiteSelect_Can"));
    EXPECT_FALSE(shown("HomeScreen_Can"));
    // The fixture builds the shop with the reel panel at scale 1 and the kite panel at 0, so the
    // clips must swap them. They last 0.3 s; 1.2 s leaves room for the whole switch.
    play(1.2);
    EXPECT_EQ(home->KitePanel->local_scale().x, 1);
    EXPECT_EQ(home->ReelPanel->local_scale().x, 0);
    EXPECT_EQ(shop->Kite_reel_Scroll_Index, 1);
    EXPECT_EQ(home->KiteBtn->object().get<eng::Image>()->texture, tab_selected);

    // On the kite tab: on to the reels.
    home->BT_Quick_Mode();
    // Checked before any frame runs: the tabs are locked by the tap itself, so a second tap cannot
    // start another switch midway.
    EXPECT_FALSE(home->KiteBtn->interactable()) << "both tabs wait for the switch";
    EXPECT_FALSE(home->ReelBtn->interactable());
    play(1.2);
    EXPECT_TRUE(shown("KiteSelect_Can"));
    EXPECT_EQ(home->ReelPanel->local_scale().x, 1);
    EXPECT_EQ(home->KitePanel->local_scale().x, 0);
    EXPECT_EQ(shop->Kite_reel_Scroll_Index, 2);
    EXPECT_TRUE(home->ReelBtn->interactable());
    EXPECT_EQ(home->ReelBtn->object().get<eng::Image>()->texture, tab_selected);
    EXPECT_EQ(home->KiteBtn->object().get<eng::Image>()->texture, tab_plain);
    EXPECT_TRUE(home->ReelBtn->object().get<eng::ShineEffect>()->enabled());
    EXPECT_FALSE(home->KiteBtn->object().get<eng::ShineEffect>()->enabled());

    // On the reel tab: back to the home panel.
    home->BT_Quick_Mode();
    // No frame is needed here, as the panels are swapped within the call.
    EXPECT_FALSE(shown("KiteSelect_Can"));
    EXPECT_TRUE(shown("HomeScreen_Can"));
}

}  // namespace
