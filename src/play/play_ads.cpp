/*
 * Looks up the ad facade at the moment of the call, so a scene may call before one exists; such a
 * call is dropped, not queued for later. Banners, interstitials and rewarded videos go to one
 * facade, the dialog ad and its progress dialog to the other.
 */
#include "play/play_ads.h"

#include "ads/ADS_Manager.h"
#include "ads/SecondAdsManager.h"
#include "platform/device/progress_dialog.h"

namespace play_ads {

void Show_Banner_ADS() {
    if (ADS_Manager::instance) ADS_Manager::instance->Show_Banner_ADS();
}

void HideBanner_ADS() {
    if (ADS_Manager::instance) ADS_Manager::instance->HideBanner_ADS();
}

void ShowInterstitial() {
    if (ADS_Manager::instance) ADS_Manager::instance->ShowInterstitial();
}

void ShowRewardedVideo() {
    if (ADS_Manager::instance) ADS_Manager::instance->ShowRewardedVideo();
}

void Show_Native_ADS_AllDialog() {
    if (SecondAdsManager::instance) SecondAdsManager::instance->Show_Native_ADS_AllDialog();
}

void Hide_Native_ADS() {
    if (SecondAdsManager::instance) SecondAdsManager::instance->Hide_Native_ADS();
}

void Second_HideProgressDialog() {
    if (SecondAdsManager::instance) SecondAdsManager::instance->HideProgressDialog();
}

void Hide_Platform_Progress_Dialog() {
    eng::ProgressDialog::hide();
}

// The caller owns the returned registration and must hold it for as long as the revival should
// stand.
Revival Register_Revival(std::function<void()> revive) {
    return Video_Reward_Hand_Back::Register_Play(std::move(revive));
}

}  // namespace play_ads
