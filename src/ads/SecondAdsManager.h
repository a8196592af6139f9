// The hooks of a second ad network (native ads in dialogs and menus, a banner,
// full-screen, splash and rewarded ads). That network is switched off: every show
// and hide completes without showing or hiding anything, so that the screens call
// these hooks at their fixed moments and a network can later be connected behind
// them. Only the progress dialog helpers act. One for the whole run: the first one
// created survives scene loads, copies in later scenes destroy themselves.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/sequence.h"

struct Ad_Settings;

class SecondAdsManager : public eng::Behaviour {
  public:
    // The surviving manager, or nullptr before the first one exists.
    static SecondAdsManager* instance;

    // The second network's placement ids, set in the scene (unused while it is off).
    std::string bannerID, interstitialID, videoID;
    std::string nativeBannerID_1, nativeBannerID_2, nativeBannerID_3, nativeBannerID_4;

    // Copies the second network's placements of `settings` into the fields above.
    void Apply_Settings(const Ad_Settings& settings);

    // --- hooks of the switched-off network: each completes without a change ---
    // Native ad of the home screen (home start, country choice, mode select, rating closed).
    void Show_Native_ADS_HomeScreen();
    // Native ad of the kite select and the shop.
    void Show_Native_ADS_KiteSelect();
    // Native ad of the reel select.
    void Show_Native_ADS_ReelSelect();
    // Native ad inside dialogs (home start, mode buttons, selections, level complete).
    void Show_Native_ADS_AllDialog();
    // Hides the native ad (router, home buttons, objective dialog, pause, revival).
    void Hide_Native_ADS();
    // Full-screen ad of the quick-mode button.
    void Show_FullScreen_ADS();
    // Splash ad (only the button relay calls it).
    void Show_Splash_ADS();
    // Reserved: the second network's rewarded video.
    void Show_RewardVideo_ADS();
    // Reserved: the second network's banner, shown and hidden.
    void Show_Second_Banner_ADS();
    void Hide_Second_Banner_ADS();
    // Reserved: the second network's start-up.
    void initAds();

    // The native progress dialog "ads loading...", hidden again 1 s later.
    void Loading_Popup();
    // Hides the native progress dialog.
    void HideProgressDialog();
    // What a connected network runs before its full-screen ad: the loading dialog, then
    // 1.5 s (scaled) later the dialog hidden. Nothing starts it while the network is off.
    eng::Task Wait_FullScreen_ADS();

    // First instance wins; the winner survives scene loads.
    void on_created() override;
    // Stops being the run's instance.
    void on_destroyed() override;
};
