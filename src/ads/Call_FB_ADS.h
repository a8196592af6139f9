// A button relay: four scene buttons reach the ad facade through it (each does
// nothing while there is no ADS_Manager).
#pragma once

#include "platform/core/component.h"

class Call_FB_ADS : public eng::Behaviour {
  public:
    // The banner, 0.2 s later.
    void BT_Show_Banner_ADS();
    // Hides the banner.
    void BT_HideBanner_ADS();
    // An interstitial, if one is loaded.
    void BT_Show_Int_ADS();
    // A rewarded video, or the toast saying why not.
    void BT_Show_Reward_ADS();
};
