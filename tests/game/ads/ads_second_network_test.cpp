// The second network's hooks change nothing on the screen, its loading dialog
// helpers work, and the button relays reach their facades only when they exist.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/Call_FB_ADS.h"
#include "ads/NativeAdsCaller.h"
#include "game/ads/ads_fixture.h"
#include "platform/render/draw_list.h"

namespace {

// Every object of the run with its activity, in tree order: what the screen is made of.
std::vector<std::string> screen_of(eng::Engine& e) {
    // Each entry is an object's path plus " on" or " off". Comparing two lists therefore notices
    // an object that was added, removed, moved in the tree or switched, but not a change of text
    // or position.
    std::vector<std::string> out;
    auto add = [&out](eng::Object& o) {
        out.push_back(o.path() + (o.active_in_hierarchy() ? " on" : " off"));
    };
    // Both scenes are walked, so a change to an object that outlives the active scene is noticed
    // too.
    e.active_scene().visit(add);
    e.persistent_scene().visit(add);
    return out;
}

TEST_F(AdsGameTest, EveryShowAndHideHookOfTheSecondNetworkLeavesTheScreenAsItIs) {
    // Filled in the first round only: the install happens once, online, and the offline round
    // flips the flag and calls the same manager again.
    SecondAdsManager* second = nullptr;
    for (bool connected : {true, false}) {
        online = connected;
        if (!second) {
            install();
            second = SecondAdsManager::instance;
            ASSERT_NE(second, nullptr);
        }
        // Lets whatever the install or the change of connection started settle, so that it isn't
        // blamed on the hooks.
        play(0.5);
        std::vector<std::string> before = screen_of(engine);
        // The hooks share one signature, so they can sit in one list and be called in a row on the
        // same manager. A new show or hide hook is covered only once it is added here.
        const std::vector<void (SecondAdsManager::*)()> hooks{
            &SecondAdsManager::Show_Native_ADS_HomeScreen,
            &SecondAdsManager::Show_Native_ADS_KiteSelect,
            &SecondAdsManager::Show_Native_ADS_ReelSelect,
            &SecondAdsManager::Show_Native_ADS_AllDialog,
            &SecondAdsManager::Hide_Native_ADS,
            &SecondAdsManager::Show_FullScreen_ADS,
            &SecondAdsManager::Show_Splash_ADS,
            &SecondAdsManager::Show_RewardVideo_ADS,
            &SecondAdsManager::Show_Second_Banner_ADS,
            &SecondAdsManager::Hide_Second_Banner_ADS,
            &SecondAdsManager::initAds};
        for (auto hook : hooks) (second->*hook)();
        // Gives a delayed effect of a hook time to reach the tree before the second snapshot.
        play(2);
        EXPECT_EQ(screen_of(engine), before) << (connected ? "online" : "offline");
    }
}

TEST_F(AdsGameTest, TheSecondNetworksLoadingPopupHidesItselfAfterOneSecond) {
    install();
    SecondAdsManager::instance->Loading_Popup();
    EXPECT_TRUE(loading_dialog());
    EXPECT_EQ(eng::ProgressDialog::current()->message(), "ads loading...");
    // The popup is still up at 0.95 s and gone at 0.95 + 0.1 = 1.05 s, which pins its one second
    // from both sides.
    play(0.95);
    EXPECT_TRUE(loading_dialog());
    play(0.1);
    EXPECT_FALSE(loading_dialog());

    // This dialog was not opened by the manager, yet its helper closes it: the helper acts on
    // whichever progress dialog is showing.
    eng::ProgressDialog::show("still there");
    SecondAdsManager::instance->HideProgressDialog();
    EXPECT_FALSE(loading_dialog());
}

TEST_F(AdsGameTest, TheKeptFullScreenSequenceShowsTheDialogThenHidesIt) {
    install();
    // The sequence runs with the manager as its owner. Its first step happens as it starts, so the
    // dialog is there before any time is played.
    eng::start_sequence(*SecondAdsManager::instance,
                        SecondAdsManager::instance->Wait_FullScreen_ADS());
    EXPECT_TRUE(loading_dialog());
    play(1.6);
    EXPECT_FALSE(loading_dialog());
    EXPECT_FALSE(shown("Ad_Interstitial")) << "the second network shows no ad";
}

TEST_F(AdsGameTest, TheSecondNetworksPlacementsComeFromTheSettings) {
    // Set before the install, so this is the value in place when the managers take their
    // placements.
    settings.nativeBannerID_3 = "reel-select-native";
    install();
    EXPECT_EQ(SecondAdsManager::instance->nativeBannerID_3, "reel-select-native");
    // The same settings feed both sides: the second network's manager here and the controller in
    // the next check.
    EXPECT_EQ(SecondAdsManager::instance->bannerID, settings.bannerID);
    EXPECT_EQ(controller->adUnitId_VIDEO, settings.adUnitId_VIDEO);
}

TEST_F(AdsGameTest, TheAdButtonsReachTheFacade) {
    install();
    auto& relay = engine.create("Ads_Buttons").add<Call_FB_ADS>();
    play(0.6);
    // Hiding is expected at once, while showing is given a quarter of a second before the banner
    // is checked.
    relay.BT_HideBanner_ADS();
    EXPECT_FALSE(banner_visible());
    relay.BT_Show_Banner_ADS();
    play(0.25);
    EXPECT_TRUE(banner_visible());
    // The loading dialog comes first and the full-screen ad after it, so the ad is looked for only
    // 1.6 s later.
    relay.BT_Show_Int_ADS();
    EXPECT_TRUE(loading_dialog());
    play(1.6);
    EXPECT_TRUE(shown("Ad_Interstitial"));
    // The ad is left to run for 5.1 s and then closed, so the rewarded video is asked for with no
    // other ad in the way. That video is expected at once, with no loading wait.
    play(5.1);
    press("Ad_Interstitial_Close");
    relay.BT_Show_Reward_ADS();
    EXPECT_TRUE(shown("Ad_Rewarded"));
}

TEST_F(AdsGameTest, TheButtonRelaysDoNothingWithoutTheirFacades) {
    // There is no install in this test, so the relays are created with no facade to reach.
    auto& ads = engine.create("Ads_Buttons");
    auto& relay = ads.add<Call_FB_ADS>();
    auto& native = ads.add<NativeAdsCaller>();
    std::vector<std::string> before = screen_of(engine);
    relay.BT_Show_Banner_ADS();
    relay.BT_HideBanner_ADS();
    relay.BT_Show_Int_ADS();
    relay.BT_Show_Reward_ADS();
    // The braces form a list of one member pointer type, so each relay named here must keep the
    // same signature.
    for (auto bt :
         {&NativeAdsCaller::BT_Show_Splash_ADS, &NativeAdsCaller::BT_Show_FullScreen_ADS,
          &NativeAdsCaller::BT_Show_Native_ADS_HomeScreen,
          &NativeAdsCaller::BT_Show_Native_ADS_KiteSelect,
          &NativeAdsCaller::BT_Show_Native_ADS_ReelSelect,
          &NativeAdsCaller::BT_Show_Native_ADS_All_Dialog, &NativeAdsCaller::BT_Hide_Native_ADS})
        (native.*bt)();
    play(2);
    EXPECT_EQ(screen_of(engine), before);
    // The relays stay silent as well: the screen is unchanged and no message tells the player that
    // an ad is missing.
    EXPECT_EQ(toast(), "");
}

}  // namespace
