/*
 * Forwards ad requests to AdNetworkController::instance, looked up at the time of the call instead
 * of being stored here. Rewards travel the other way: the controller's rewarded-video callback
 * calls Add_Reward_Method_Call, which passes the payment on to Video_Reward_Hand_Back.
 */
#include "ads/ADS_Manager.h"

#include "ads/AdNetworkController.h"
#include "ads/First_Instance.h"
#include "ads/Video_Reward_Hand_Back.h"
#include "platform/core/engine.h"

ADS_Manager* ADS_Manager::instance = nullptr;

void ADS_Manager::on_created() {
    Claim_First_Instance(instance, *this);
}

void ADS_Manager::on_destroyed() {
    // The comparison keeps a later copy's destruction from clearing the pointer to the survivor.
    if (instance == this) instance = nullptr;
}

void ADS_Manager::Show_Banner_ADS() {
    if (!AdNetworkController::instance) return;
    eng::start_sequence(*this, Delay_Show_Banner());
}

eng::Task ADS_Manager::Delay_Show_Banner() {
    co_await eng::wait(Banner_Show_Delay);
    // Checked again because the controller may have been destroyed during the 0.2 s wait.
    if (AdNetworkController::instance) AdNetworkController::instance->Show_Banner_ADS();
    AdNetworkController::PrintStatus("Show Banner");
}

void ADS_Manager::HideBanner_ADS() {
    if (!AdNetworkController::instance) return;
    AdNetworkController::instance->HideBanner_ADS();
    AdNetworkController::PrintStatus("Hide Banner");
}

void ADS_Manager::ShowInterstitial() {
    if (AdNetworkController::instance) AdNetworkController::instance->ShowInterstitialAd();
}

void ADS_Manager::ShowRewardedVideo() {
    if (AdNetworkController::instance) AdNetworkController::instance->ShowRewardedAd();
}

void ADS_Manager::Add_Reward_Method_Call() {
    Video_Reward_Hand_Back::Hand_Back();
}
