/*
 * Reads ADS_Manager::instance afresh at each press and keeps no pointer of its own, so a button
 * follows whichever manager is current at that moment.
 */
#include "ads/Call_FB_ADS.h"

#include "ads/ADS_Manager.h"

void Call_FB_ADS::BT_Show_Banner_ADS() {
    if (ADS_Manager::instance) ADS_Manager::instance->Show_Banner_ADS();
}

void Call_FB_ADS::BT_HideBanner_ADS() {
    if (ADS_Manager::instance) ADS_Manager::instance->HideBanner_ADS();
}

void Call_FB_ADS::BT_Show_Int_ADS() {
    if (ADS_Manager::instance) ADS_Manager::instance->ShowInterstitial();
}

void Call_FB_ADS::BT_Show_Reward_ADS() {
    if (ADS_Manager::instance) ADS_Manager::instance->ShowRewardedVideo();
}
