/*
 * Keeps one manager alive for the run, holds the placement ids copied into it, and offers hooks
 * with empty bodies that callers can call at any time. Creation claims the shared instance pointer
 * and destruction gives it up. The dialog helpers are the part that acts on the screen, and the
 * full-screen wait is built from them.
 */
#include "ads/SecondAdsManager.h"

#include "ads/Ad_Settings.h"
#include "ads/First_Instance.h"
#include "ads/Loading_Popup.h"
#include "platform/core/engine.h"
#include "platform/device/progress_dialog.h"

SecondAdsManager* SecondAdsManager::instance = nullptr;

void SecondAdsManager::on_created() {
    Claim_First_Instance(instance, *this);
}

void SecondAdsManager::on_destroyed() {
    // A losing copy must not clear the winner's pointer when it is torn down, hence the
    // comparison.
    if (instance == this) instance = nullptr;
}

void SecondAdsManager::Apply_Settings(const Ad_Settings& s) {
    bannerID = s.bannerID;
    interstitialID = s.interstitialID;
    videoID = s.videoID;
    nativeBannerID_1 = s.nativeBannerID_1;
    nativeBannerID_2 = s.nativeBannerID_2;
    nativeBannerID_3 = s.nativeBannerID_3;
    nativeBannerID_4 = s.nativeBannerID_4;
}

// The second network is off: these complete at once and leave the screen as it is.
void SecondAdsManager::Show_Native_ADS_HomeScreen() {}
void SecondAdsManager::Show_Native_ADS_KiteSelect() {}
void SecondAdsManager::Show_Native_ADS_ReelSelect() {}
void SecondAdsManager::Show_Native_ADS_AllDialog() {}
void SecondAdsManager::Hide_Native_ADS() {}
void SecondAdsManager::Show_FullScreen_ADS() {}
void SecondAdsManager::Show_Splash_ADS() {}
void SecondAdsManager::Show_RewardVideo_ADS() {}
void SecondAdsManager::Show_Second_Banner_ADS() {}
void SecondAdsManager::Hide_Second_Banner_ADS() {}
void SecondAdsManager::initAds() {}

void SecondAdsManager::Loading_Popup() {
    Show_Loading_Popup(*this);
}

void SecondAdsManager::HideProgressDialog() {
    eng::ProgressDialog::hide();
}

eng::Task SecondAdsManager::Wait_FullScreen_ADS() {
    // The popup's own timer hides the dialog after 1 s, so the explicit hide at 1.5 s normally
    // finds it hidden already.
    Loading_Popup();
    co_await eng::wait(1.5);
    HideProgressDialog();
}
