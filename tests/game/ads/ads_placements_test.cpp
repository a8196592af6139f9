// The ad placements at their call sites: the interstitial that is skipped when
// nothing is loaded, the rewarded video that says why it cannot play, the delayed
// banner, and the start-up that keeps one of each loaded.
#include <gtest/gtest.h>

#include "game/ads/ads_fixture.h"

using eng::AdFormat;

namespace {

// Follows start-up from the first requests, made before any frame has run, to the moment when all
// three formats are ready.
TEST_F(AdsGameTest, StartUpConfiguresTheNetworkAndLoadsOneOfEach) {
    install(false);
    EXPECT_EQ(loads(AdFormat::Interstitial), 1) << "loaded at once, without waiting for init";
    EXPECT_EQ(loads(AdFormat::Rewarded), 1);
    EXPECT_EQ(loads(AdFormat::Banner), 0) << "the banner waits for initialisation";
    EXPECT_EQ(net->request_configuration().test_device_ids, settings.testDeviceIds);
    EXPECT_EQ(net->request_configuration().tag_for_child_directed_treatment,
              eng::ChildDirectedTreatment::Unspecified);
    EXPECT_TRUE(net->pause_app_during_full_screen_ads());
    // 0.3 s is 18 frames, just past the fixture's 0.25 s of initialisation, which releases the
    // banner request.
    play(0.3);
    EXPECT_EQ(loads(AdFormat::Banner), 1);
    // The banner's 0.5 s load starts at about 0.25 s and ends near 0.75 s; the clock stands at 0.9
    // s after this.
    play(0.6);
    EXPECT_TRUE(controller->interstitialAd && controller->interstitialAd->can_show_ad());
    EXPECT_TRUE(controller->rewardvideoloaded);
    EXPECT_TRUE(banner_visible()) << "a loaded banner shows itself";
    EXPECT_EQ(controller->CreateAdRequest().keywords, std::vector<std::string>{"kite"});
}

// Two interstitial requests while none is loaded: either every load failed, or the
// first ones are still on their way.
struct NothingLoaded {
    // Printed when an ad appears, to tell which case failed.
    const char* why;
    float failure_rate;
    double wait_before;  // seconds played between start-up and the requests
};

class InterstitialWithNothingLoaded : public AdsGameTest,
                                      public testing::WithParamInterface<NothingLoaded> {};

// Both cases reach the requests with no interstitial in hand, and an ad that loads because of a
// request must not pop up later by itself.
TEST_P(InterstitialWithNothingLoaded, TwoRequestsLoadTwiceAndShowNothing) {
    settings.network.failure_rate = GetParam().failure_rate;
    install(false);
    play(GetParam().wait_before);
    ASSERT_FALSE(controller->interstitialAd);
    // Counted after the wait, so the load made at start-up stays out of the comparison.
    int before = loads(AdFormat::Interstitial);
    ADS_Manager::instance->ShowInterstitial();
    ADS_Manager::instance->ShowInterstitial();
    EXPECT_EQ(loads(AdFormat::Interstitial), before + 2);
    // Looks after every one of 240 frames, 4 s in all, so that even an ad or dialog shown for a
    // single frame is caught. Loads that succeed take 0.5 s and finish well inside this time.
    for (int i = 0; i < 4 * 60; ++i) {
        engine.frames(1);
        ASSERT_FALSE(shown("Ad_Interstitial")) << GetParam().why;
        ASSERT_FALSE(loading_dialog()) << "nothing is shown, not even the loading dialog";
    }
}

// In the first case 1.0 s outlasts the 0.5 s load, so it has already failed; in the second 0.1 s
// is too short for it to answer.
INSTANTIATE_TEST_SUITE_P(Cases, InterstitialWithNothingLoaded,
                         testing::Values(NothingLoaded{"every load fails", 1.0f, 1.0},
                                         NothingLoaded{"loads under way", 0.0f, 0.1}));

TEST_F(AdsGameTest, ALoadedInterstitialShowsAfterTheLoadingDialog) {
    install();
    ADS_Manager::instance->ShowInterstitial();
    EXPECT_TRUE(loading_dialog());
    EXPECT_EQ(eng::ProgressDialog::current()->message(), "ads loading...");
    // 63 frames, just past the dialog's 1 s; the ad itself comes only after a further gap, so
    // neither is on screen here.
    play(1.05);
    EXPECT_FALSE(loading_dialog()) << "the dialog is hidden 1 s after it came";
    EXPECT_FALSE(shown("Ad_Interstitial"));
    play(0.5);
    EXPECT_TRUE(shown("Ad_Interstitial"));
    EXPECT_EQ(engine.time().time_scale(), 0) << "the game stands still behind the ad";
    int before = loads(AdFormat::Interstitial);
    // Just over the 5 s the fixture sets before the ad may be closed. The ad has to count them in
    // unscaled time, as the time scale is 0 meanwhile.
    play(5.1);
    EXPECT_EQ(press("Ad_Interstitial_Close"), "");
    EXPECT_EQ(loads(AdFormat::Interstitial), before + 1) << "closing tops the slot up";
    EXPECT_EQ(engine.time().time_scale(), 1);
}

TEST_F(AdsGameTest, ASecondRewardedRequestBeforeTheReloadSaysVideoAdNotAvailable) {
    install();
    watch_video_to_end();
    EXPECT_EQ(press("Ad_Rewarded_Close"), "");
    // One load from start-up and one from the close make 2.
    int before = loads(AdFormat::Rewarded);
    EXPECT_EQ(before, 2) << "the close started the reload";
    ADS_Manager::instance->ShowRewardedVideo();
    EXPECT_EQ(toast(), "Video Ad Not Available");
    EXPECT_EQ(loads(AdFormat::Rewarded), before + 1) << "and it loads again";
    // Shorter than the 0.5 s load, so no reload can have answered yet.
    play(0.1);
    EXPECT_FALSE(shown("Ad_Rewarded"));

    play(0.6);  // once a reload has answered, a video plays again
    ADS_Manager::instance->ShowRewardedVideo();
    EXPECT_TRUE(shown("Ad_Rewarded"));
}

// The connection is up here, so the toast must blame the missing video and not the network.
TEST_F(AdsGameTest, ARewardedRequestWithNoVideoEverLoadedSaysVideoAdNotAvailable) {
    settings.network.failure_rate = 1;
    install();
    ASSERT_FALSE(controller->rewardvideoloaded);
    ADS_Manager::instance->ShowRewardedVideo();
    EXPECT_EQ(toast(), "Video Ad Not Available");
}

// The connection is checked even with a video ready, and a refusal neither uses that video up nor
// asks for another.
TEST_F(AdsGameTest, WithoutAConnectionTheRewardedVideoSaysConnectToInternet) {
    install();
    ASSERT_TRUE(controller->rewardvideoloaded);
    online = false;
    int before = loads(AdFormat::Rewarded);
    ADS_Manager::instance->ShowRewardedVideo();
    EXPECT_EQ(toast(), "Connect to internet");
    EXPECT_EQ(loads(AdFormat::Rewarded), before) << "it stops there";
    play(0.1);
    EXPECT_FALSE(shown("Ad_Rewarded"));
    EXPECT_TRUE(controller->rewardvideoloaded) << "the loaded video waits for the connection";

    // No load was requested since the refusal, so it is the waiting video that plays.
    online = true;
    ADS_Manager::instance->ShowRewardedVideo();
    EXPECT_TRUE(shown("Ad_Rewarded"));
}

// Both reasons for a refusal hold here, no connection and no video, and the connection message has
// to win.
TEST_F(AdsGameTest, StartedOfflineEveryLoadFailsAndTheVideoStillSaysConnectToInternet) {
    online = false;
    install();
    EXPECT_EQ(net->loads_failed(AdFormat::Rewarded), 1);
    EXPECT_FALSE(controller->rewardvideoloaded);
    // Brings the clock to 1.2 s, by when a banner would have been visible with a connection.
    play(0.6);
    EXPECT_FALSE(banner_visible());
    ADS_Manager::instance->ShowRewardedVideo();
    EXPECT_EQ(toast(), "Connect to internet");
}

// Pins down that a hide does not cancel a show still waiting out its delay.
TEST_F(AdsGameTest, TheDelayedBannerShowBeatsAHideIssuedInItsGap) {
    install();
    play(0.6);
    ADS_Manager::instance->HideBanner_ADS();
    ASSERT_FALSE(banner_visible());
    ADS_Manager::instance->Show_Banner_ADS();
    play(0.1);
    ADS_Manager::instance->HideBanner_ADS();
    EXPECT_FALSE(banner_visible());
    // Makes 0.25 s since the show was requested, past its 0.2 s delay.
    play(0.15);
    EXPECT_TRUE(banner_visible()) << "the show 0.2 s after its request undoes the hide";
}

TEST_F(AdsGameTest, AHideAfterTheDelayedShowSticks) {
    install();
    play(0.6);
    ADS_Manager::instance->Show_Banner_ADS();
    // Lets the delayed show happen first, so the hide that follows is the last word.
    play(0.25);
    ADS_Manager::instance->HideBanner_ADS();
    play(1);
    EXPECT_FALSE(banner_visible());
    EXPECT_EQ(loads(AdFormat::Banner), 1) << "hiding never destroys the banner";
}

// Calls the controller directly instead of the facade, so the request is counted at once, without
// the facade's delay.
TEST_F(AdsGameTest, ShowingTheBannerWithoutOneRequestsIt) {
    settings.network.failure_rate = 1;
    install();
    play(0.6);
    ASSERT_TRUE(controller->bannerView);
    // A failed load leaves the view object in place, so it has to be dropped by hand to reach the
    // state without a banner.
    controller->bannerView.reset();
    int before = loads(AdFormat::Banner);
    controller->Show_Banner_ADS();
    EXPECT_EQ(loads(AdFormat::Banner), before + 1);
}

// The facade outlives the controller here, and its calls must do nothing: no load, no toast and no
// use of the missing object.
TEST_F(AdsGameTest, EveryFacadeCallIsSkippedWithoutTheController) {
    install();
    engine.destroy(*controller);
    // Gives the destruction a few frames to take effect before the instance pointer is checked.
    play(0.05);
    ASSERT_EQ(AdNetworkController::instance, nullptr);
    int inter = loads(AdFormat::Interstitial), video = loads(AdFormat::Rewarded);
    ADS_Manager::instance->ShowInterstitial();
    ADS_Manager::instance->ShowRewardedVideo();
    ADS_Manager::instance->Show_Banner_ADS();
    ADS_Manager::instance->HideBanner_ADS();
    // Longer than the banner's 0.2 s delay, so a show still pending would run into the missing
    // controller within the test.
    play(0.5);
    EXPECT_EQ(loads(AdFormat::Interstitial), inter);
    EXPECT_EQ(loads(AdFormat::Rewarded), video);
    EXPECT_EQ(toast(), "");
}

TEST_F(AdsGameTest, TheAdBehavioursSurviveSceneLoadsAndALaterCopyRemovesItself) {
    // The next scene builds an ads object of its own, which makes the second copy that has to give
    // way.
    engine.register_scene("Next", [this](eng::Scene& s) { Build_Ads_Object(s, settings, {}); });
    install();
    ADS_Manager* facade = ADS_Manager::instance;
    engine.load_scene_now("Next");
    play(0.6);
    EXPECT_EQ(AdNetworkController::instance, controller);
    EXPECT_EQ(ADS_Manager::instance, facade);
    int copies = 0;
    // Adds 1 for each object named ADS. Both scenes are visited, since a survivor kept across
    // loads and a leftover copy may sit in different ones.
    auto count = [&copies](eng::Object& o) { copies += o.name() == "ADS"; };
    engine.active_scene().visit(count);
    engine.persistent_scene().visit(count);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(loads(AdFormat::Interstitial), 1) << "the copy started nothing";
    EXPECT_TRUE(banner_visible());
}

}  // namespace
