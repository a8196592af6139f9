// The home screen's rewarded videos and their payout, the rate and share rewards,
// the ad helpers, the button sounds and quitting.
#include "ads/ADS_Manager.h"
#include "ads/SecondAdsManager.h"
#include "ads/Video_Reward_Payout.h"
#include "home/Counter.h"
#include "home/HomeScreen.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/animation.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_particle_burst.h"
#include "presentation/Sound_Manager.h"
#include "state/PrefKeys.h"

namespace {

// Coins of the one-time rate and share rewards (never offered: the markers are set
// at every start).
constexpr int kOneTimeReward = 100;

// The "+N" pop on an animated label.
void pop(eng::Animation* anim, const std::string& text) {
    if (!anim) return;
    if (auto* t = anim->object().get<eng::Text>()) t->set_text(text);
    anim->play(HomeScreen::Coin_Pop_Clip);
}

void request_video(int reward, int screen) {
    eng::PrefStore& p = eng::prefs();
    p.set_int(keys::VIDEO_REWARD_CLICK, reward);
    if (screen >= 0) p.set_int(keys::KITE_SCREEN_CLICK, screen);
    if (ADS_Manager::instance) ADS_Manager::instance->ShowRewardedVideo();
}

}  // namespace

// --- rewarded videos ---

void HomeScreen::WatchVideo_TO_FreeCoin() {
    BT_ButtonSound();
    request_video(1, 0);
}

void HomeScreen::WatchVideo_TO_FreeCoin_KiteSelect() {
    BT_ButtonSound();
    request_video(1, 1);
}

void HomeScreen::WatchVideo_TO_FreeCoin_LevelSlect() {
    BT_ButtonSound();
    request_video(1, 2);
}

void HomeScreen::WatchVideo_TO_FreeSpin() {
    BT_ButtonSound();
    // The screen that asked is kept as it was: a spin pays the same everywhere.
    request_video(2, -1);
}

void HomeScreen::FB_Reward_Call() {
    const Video_Reward reward = Video_Reward_Payout::Read();
    Counter* timers = Counter::Find();
    if (reward.Coins()) {
        if (GetCoin_Particle) GetCoin_Particle->play();
        pop(Coin_TXT_Anim, "+" + std::to_string(Video_Reward_Payout::Coins_Per_Video));
    }
    // The coins arrive a second later in a sequence of this screen; a spin at once.
    Video_Reward_Payout::Pay(*this, reward);
    if (reward.Coins() && timers) {
        if (reward.KITE_SCREEN_CLICK == 1) timers->FreeCoin_Disable();
        if (reward.KITE_SCREEN_CLICK == 2) timers->FreeCoin_Disable_2();
    }
    if (reward.Free_Spin() && timers) timers->FreeCoin_Disable_3();
    if (Sound_Manager* sm = Sound_Manager::Find()) sm->CoinCollect_Sound();
}

// --- rate and share ---

void HomeScreen::Pay_One_Time_Reward(const char* marker) {
    eng::PrefStore& p = eng::prefs();
    if (p.get_int(marker) != 0) return;
    p.set_int(marker, 100);
    p.set_int(keys::TOTAL_COIN, p.get_int(keys::TOTAL_COIN) + kOneTimeReward);
    pop(Coin_TXT_Anim_Rate_Reward, "+" + std::to_string(kOneTimeReward));
    if (Sound_Manager* sm = Sound_Manager::Find()) sm->CoinCollect_Sound();
}

void HomeScreen::BT_RateUS_TO_FREECOIN_OneTime() {
    Pay_One_Time_Reward(keys::RATE_REWARD_ONETIME);
}

void HomeScreen::BT_ShareGame_TO_FREECOIN_OneTime() {
    Pay_One_Time_Reward(keys::SHARE_REWARD_ONETIME);
}

void HomeScreen::BT_RateReward_Settingscreen() {
    eng::prefs().set_int(keys::RATE_Dialog_Setting, 1);
}

void HomeScreen::Check_Rate_Dialog_Close_NativeADS() {
    if (HomeScreen_Can && HomeScreen_Can->active_self() && SecondAdsManager::instance)
        SecondAdsManager::instance->Show_Native_ADS_HomeScreen();
}

// --- ads ---

void HomeScreen::ADS_Show_Int() {
    if (ADS_Manager::instance) ADS_Manager::instance->ShowInterstitial();
}

void HomeScreen::ADS_Banner_Show() {
    if (ADS_Manager::instance) ADS_Manager::instance->Show_Banner_ADS();
}

void HomeScreen::ADS_Banner_Hide() {
    if (ADS_Manager::instance) ADS_Manager::instance->HideBanner_ADS();
}

// --- sounds and quitting ---

void HomeScreen::BT_ButtonSound() {
    if (Sound_Manager* sm = Sound_Manager::Find()) sm->BT_CLICK_Sound();
}

void HomeScreen::BT_Alert_Sound() {
    if (Sound_Manager* sm = Sound_Manager::Find()) sm->Alert_Open_Sound();
}

void HomeScreen::Quit() {
    BT_ButtonSound();
    if (eng::Engine* e = eng::Engine::current()) e->request_quit();
}
