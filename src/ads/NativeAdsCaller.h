// A button relay: scene buttons reach the second network's hooks through it (each
// does nothing while there is no SecondAdsManager).
#pragma once

#include "platform/core/component.h"

class NativeAdsCaller : public eng::Behaviour {
  public:
    // To Show_Splash_ADS.
    void BT_Show_Splash_ADS();
    // To Show_FullScreen_ADS.
    void BT_Show_FullScreen_ADS();
    // To Show_Native_ADS_HomeScreen.
    void BT_Show_Native_ADS_HomeScreen();
    // To Show_Native_ADS_KiteSelect.
    void BT_Show_Native_ADS_KiteSelect();
    // To Show_Native_ADS_ReelSelect.
    void BT_Show_Native_ADS_ReelSelect();
    // To Show_Native_ADS_AllDialog.
    void BT_Show_Native_ADS_All_Dialog();
    // To Hide_Native_ADS.
    void BT_Hide_Native_ADS();
};
