// The home screen's start: one interstitial per arrival, sound and music back on with
// the volumes kept, the day written to the debug log, and the panel a play scene asked to
// return to.
#include "ads/ADS_Manager.h"
#include "ads/Ad_Settings.h"
#include "ads/Ads_Object.h"
#include "game/home/home_fixture.h"
#include "game/log_capture.h"
#include "platform/ads/ad_network.h"
#include "platform/audio/audio_source.h"
#include "platform/device/progress_dialog.h"
#include "presentation/Sound_Manager.h"
#include "state/PrefKeys.h"

namespace {

// Checks what an arrival at the home scene does to the preferences, the widgets, the audio volumes
// and the ads. Each test writes its preferences first and then calls start(), because the start is
// what reads the markers and clears them; afterwards it compares the store with the live home
// object. The ad tests share this fixture, which puts the ad layer in place and steps time with
// play(), so that a request made at once can be told from a delayed one. The return markers run
// through one parameterised body.
class HomeArrival : public HomeTest {
  protected:
    // The ad layer as the app installs it, with an interstitial loaded and waiting.
    void install_ads() {
        // The failure rate is 0 so that the counts of shown ads do not depend on chance.
        Ad_Settings settings;
        settings.network.failure_rate = 0;
        settings.network.init_seconds = 0.25;
        settings.network.load_seconds = 0.5;
        Install_Ad_Layer(*engine, settings, [] { return true; });
        play(0.6);
    }
    // An interstitial was asked for: the network's loading notice is up (the ad follows it).
    static bool interstitial_coming() {
        // There may be no current dialog, so the pointer is tested first; a dialog with any other
        // message does not count as an ad on its way.
        eng::ProgressDialog* d = eng::ProgressDialog::current();
        return d && d->showing() && d->message() == "ads loading...";
    }
    static int interstitials_shown() {
        return eng::AdNetwork::current()->ads_shown(eng::AdFormat::Interstitial);
    }
};

TEST_F(HomeArrival, APlaySceneAskingForAnInterstitialGetsItAtOnceAndTheFlagIsCleared) {
    install_ads();
    store.set_int(keys::CALL_ADS_AT_HOME, 1);
    start();
    // No time is played between start() and these checks, so both the clearing and the request
    // have to happen within the start itself.
    EXPECT_EQ(store.get_int(keys::CALL_ADS_AT_HOME), 0);
    EXPECT_TRUE(interstitial_coming());
    play(2);
    EXPECT_EQ(interstitials_shown(), 1);
    // This brings the total to five seconds, well past the two-second delay of a cold arrival, so
    // a second request from that path would show in the count.
    play(3);
    EXPECT_EQ(interstitials_shown(), 1) << "one per arrival";
}

TEST_F(HomeArrival, AColdArrivalAsksForItsInterstitialTwoSecondsLater) {
    install_ads();
    start();
    // The two steps bracket the delay: nothing yet at 1.9 s, and the request made by 2.05 s.
    play(1.9);
    EXPECT_FALSE(interstitial_coming());
    play(0.15);
    EXPECT_TRUE(interstitial_coming());
    play(2);
    EXPECT_EQ(interstitials_shown(), 1);
}

TEST_F(HomeTest, EveryStartSwitchesSoundAndMusicOnAndKeepsTheVolumes) {
    // These switches are inverted: 0 is on and 1 is off, so all three begin switched off.
    store.set_int(keys::SOUND, 1);
    store.set_int(keys::MUSIC, 1);
    store.set_int(keys::VIBRATE, 1);
    store.set_float(keys::MUSIC_VOLUME, 0.7f);
    // A volume of 0 is a real choice and has to survive the start, not be taken for a missing
    // value.
    store.set_float(keys::TAP_SOUND_VOLUME, 0.0f);
    store.set_float(keys::SOUND_VOLUME, 0.3f);
    start();
    EXPECT_EQ(store.get_int(keys::SOUND), 0);
    EXPECT_EQ(store.get_int(keys::MUSIC), 0);
    EXPECT_EQ(store.get_int(keys::CAR_SOUND), 0);
    EXPECT_FLOAT_EQ(store.get_float(keys::MUSIC_VOLUME), 0.7f);
    EXPECT_FLOAT_EQ(store.get_float(keys::TAP_SOUND_VOLUME), 0.0f);
    EXPECT_FLOAT_EQ(store.get_float(keys::SOUND_VOLUME), 0.3f);
    EXPECT_EQ(home->Sound->texture, on);
    EXPECT_EQ(home->Music->texture, on);
    EXPECT_EQ(home->Vibrate->texture, off) << "vibration is left as the player set it";
    EXPECT_FLOAT_EQ(home->Music_Slider->value(), 0.7f);
    EXPECT_FLOAT_EQ(home->TapSound_Slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(home->Game_Sound_Slider->value(), 0.3f);
    EXPECT_EQ(home->BG_Music_BT->texture, on);
    EXPECT_EQ(home->Tap_Sound_BT->texture, off) << "a slider at 0 shows its button off";
    EXPECT_EQ(home->GameplaySound_BT->texture, on);
    // The listener carries the game sound volume, so 0.3 is expected here and not the music's 0.7.
    EXPECT_FLOAT_EQ(eng::listener_volume(), 0.3f);
    Sound_Manager* sm = Sound_Manager::Find();
    ASSERT_NE(sm, nullptr);
    EXPECT_FLOAT_EQ(sm->BG_Sound->volume, 0.35f) << "menu music at half the music volume";
    for (eng::AudioSource* s : {sm->BT_Sound, sm->BT_Sound_2, sm->BT_Buy_Sound, sm->Coin_Collect})
        EXPECT_FLOAT_EQ(s->volume, 0.0f) << s->object().name();
}

TEST_F(HomeTest, TheDayGoesToTheDebugLogAndNotToStandardOutput) {
    LogCapture capture;
    start();
    capture.stop();
    // With an empty day the search below would match the bare label, so this has to hold first.
    ASSERT_FALSE(home->Current_Day.empty());
    EXPECT_NE(capture.log().find("Current Day : " + home->Current_Day + "\n"), std::string::npos)
        << capture.log();
    EXPECT_EQ(capture.stdout_text().find("Current Day"), std::string::npos)
        << capture.stdout_text();
}

struct Return_Case {
    const char* flag;
    const char* panel;  // shown instead of the home panel
};

class ReturnMarkers : public HomeTest, public testing::WithParamInterface<Return_Case> {};

TEST_P(ReturnMarkers, OpenTheirPanelOnceAndAreCleared) {
    // The marker is set before start(), which must both act on it and reset it to 0; otherwise the
    // next arrival would open the same panel again.
    store.set_int(GetParam().flag, 1);
    start();
    EXPECT_EQ(store.get_int(GetParam().flag), 0);
    EXPECT_FALSE(shown("HomeScreen_Can"));
    EXPECT_TRUE(shown(GetParam().panel));
}

INSTANTIATE_TEST_SUITE_P(Flags, ReturnMarkers,
                         testing::Values(Return_Case{"CHK_HOME_ModeSelect", "ModeSelect_Can"},
                                         Return_Case{"CHK_HOME_LVL_SELECT_OPEN",
                                                     "LevelSelect_Can"}));

}  // namespace
