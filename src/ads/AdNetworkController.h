// Owns the ad network's objects for the whole run: it keeps one interstitial and
// one rewarded video loaded, shows them when asked, keeps the bottom banner, and
// tells the player through a toast when a video cannot be shown. The first one
// created survives every scene load; copies in later scenes destroy themselves.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

struct Ad_Settings;

class AdNetworkController : public eng::Behaviour {
  public:
    // The surviving controller, or nullptr before the first one exists.
    static AdNetworkController* instance;
    // Whether status lines also go to the console (they are always kept in Status_Log).
    static bool Log_To_Console;

    // --- settings, set in the scene ---
    std::string adUnitId_Banner, adUnitId_INS, adUnitId_VIDEO;
    std::vector<std::string> testDeviceIds;  // given to the network's request configuration
    std::string keyword;                     // added to every request
    // The device's internet reachability, asked before a video is shown; unset: reachable.
    std::function<bool()> Internet_Reachable;

    // --- the network's objects ---
    std::unique_ptr<eng::BannerView> bannerView;          // the current banner, or none
    std::shared_ptr<eng::InterstitialAd> interstitialAd;  // the loaded interstitial, or none
    std::shared_ptr<eng::RewardedAd> rewardedAd;          // the last rewarded video loaded
    bool rewardvideoloaded = false;  // a rewarded video is loaded and not yet shown

    // Copies the placements of `settings` into the fields above.
    void Apply_Settings(const Ad_Settings& settings);

    // Replaces the banner with a new one at the bottom and loads it (it shows when loaded).
    void RequestBannerAd();
    // Shows the banner, or requests one when there is none.
    void Show_Banner_ADS();
    // Hides the banner if there is one (it stays loaded).
    void HideBanner_ADS();
    // Replaces the interstitial with a new load.
    void RequestAndLoadInterstitialAd();
    // Shows the loaded interstitial after the "ads loading..." dialog, or only loads one.
    void ShowInterstitialAd();
    // Loads a rewarded video (the one before is not destroyed).
    void RequestAndLoadRewardedAd();
    // Shows the rewarded video, or says why it cannot.
    void ShowRewardedAd();
    // Loads whichever of the interstitial and the rewarded video is missing.
    void Load_AD_IF_Not_Loaded();
    // A new request carrying the keyword.
    eng::AdRequest CreateAdRequest() const;
    // A short toast with `message`.
    void ShowAndroidToastMessage(const std::string& message);
    // The native progress dialog "ads loading...", hidden again 1 s later.
    void Loading_Popup();
    // Hides the native progress dialog.
    void HideProgressDialog();
    // Writes a status line to the ad log.
    static void PrintStatus(const std::string& message);
    // The latest status lines, oldest first (at most Status_Log_Size).
    static const std::deque<std::string>& Status_Log();
    static constexpr size_t Status_Log_Size = 100;

    // First instance wins; the winner survives scene loads.
    void on_created() override;
    // The start-up: request configuration, initialisation, the first loads.
    void on_enabled() override;
    // Stops being the run's instance; callbacks still under way find it gone.
    void on_destroyed() override;

  private:
    // The "ads loading..." dialog, 1.5 s, then the interstitial if it can still be shown.
    eng::Task Wait_Show_Interstitial();
    // Logs the events of an interstitial or a rewarded ad ("Interstitial" / "Rewarded").
    void Subscribe(eng::AdEvents& events, const std::string& kind);
    // Whether the device reaches the internet now.
    bool Reachable() const { return !Internet_Reachable || Internet_Reachable(); }

    bool started_ = false;
    // Callbacks held by the network check this, so none reaches a controller that is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
