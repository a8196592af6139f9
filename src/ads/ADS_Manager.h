// The ad facade every screen calls: banner, interstitial and rewarded video, and
// the hand-back of a watched video's reward to the screen that asked for it. It
// holds no state of its own; each call is skipped when there is no
// AdNetworkController. One for the whole run: the first one created survives
// scene loads, copies in later scenes destroy themselves.
#pragma once

#include "platform/core/component.h"
#include "platform/core/sequence.h"

class ADS_Manager : public eng::Behaviour {
  public:
    // The surviving facade, or nullptr before the first one exists.
    static ADS_Manager* instance;
    // Delay of a banner show, scaled seconds (a hide in between is overruled).
    static constexpr double Banner_Show_Delay = 0.2;

    // Shows the banner 0.2 s later.
    void Show_Banner_ADS();
    // Hides the banner now.
    void HideBanner_ADS();
    // Shows an interstitial if one is loaded (otherwise only loads one).
    void ShowInterstitial();
    // Shows a rewarded video, or tells the player why not.
    void ShowRewardedVideo();
    // Pays a watched video: the home screen's reward, then a play scene's revival.
    void Add_Reward_Method_Call();

    // First instance wins; the winner survives scene loads.
    void on_created() override;
    // Stops being the run's instance.
    void on_destroyed() override;

  private:
    // Waits the delay, then shows the banner.
    eng::Task Delay_Show_Banner();
};
