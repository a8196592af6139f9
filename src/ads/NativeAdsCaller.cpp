/*
 * Sends each button method through one helper that takes a pointer to a SecondAdsManager member
 * function, so the test for a missing manager stands in one place.
 */
#include "ads/NativeAdsCaller.h"

#include "ads/SecondAdsManager.h"

namespace {
// Calls `hook` of the second network's manager when there is one.
void relay(void (SecondAdsManager::*hook)()) {
    // The instance is read at the moment of the press, not stored. A hook must be a void method
    // without parameters to fit the pointer type.
    if (SecondAdsManager::instance) (SecondAdsManager::instance->*hook)();
}
}  // namespace

void NativeAdsCaller::BT_Show_Splash_ADS() {
    relay(&SecondAdsManager::Show_Splash_ADS);
}
void NativeAdsCaller::BT_Show_FullScreen_ADS() {
    relay(&SecondAdsManager::Show_FullScreen_ADS);
}
void NativeAdsCaller::BT_Show_Native_ADS_HomeScreen() {
    relay(&SecondAdsManager::Show_Native_ADS_HomeScreen);
}
void NativeAdsCaller::BT_Show_Native_ADS_KiteSelect() {
    relay(&SecondAdsManager::Show_Native_ADS_KiteSelect);
}
void NativeAdsCaller::BT_Show_Native_ADS_ReelSelect() {
    relay(&SecondAdsManager::Show_Native_ADS_ReelSelect);
}
void NativeAdsCaller::BT_Show_Native_ADS_All_Dialog() {
    relay(&SecondAdsManager::Show_Native_ADS_AllDialog);
}
void NativeAdsCaller::BT_Hide_Native_ADS() {
    relay(&SecondAdsManager::Hide_Native_ADS);
}
