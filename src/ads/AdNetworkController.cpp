/*
 * Drives the ad objects through load, show and reload. Start-up configures the network, begins the
 * two full-screen loads and requests the banner once initialisation is reported. A finished load
 * stores its ad and subscribes to its events, and the closed event loads whatever is then missing,
 * which keeps the cycle going. Callbacks that touch the controller carry a weak copy of alive_ and
 * check it first, because the network may call them after the controller is destroyed.
 */
#include "ads/AdNetworkController.h"

#include <iostream>

#include "ads/ADS_Manager.h"
#include "ads/Ad_Settings.h"
#include "ads/First_Instance.h"
#include "ads/Loading_Popup.h"
#include "platform/ads/ad_network.h"
#include "platform/core/engine.h"
#include "platform/device/progress_dialog.h"
#include "platform/device/toast.h"

AdNetworkController* AdNetworkController::instance = nullptr;
bool AdNetworkController::Log_To_Console = false;

namespace {
// The list belongs to no controller, so callbacks that outlive one can still log. As a
// function-local static it is built on first use, whatever the order of static initialisation.
std::deque<std::string>& status_lines() {
    static std::deque<std::string> lines;
    return lines;
}
}  // namespace

void AdNetworkController::PrintStatus(const std::string& message) {
    auto& lines = status_lines();
    // The new line goes in before trimming, so with 100 lines kept the 101st pushes out the
    // oldest.
    lines.push_back(message);
    while (lines.size() > Status_Log_Size) lines.pop_front();
    if (Log_To_Console) std::clog << "[ads] " << message << "\n";
}

const std::deque<std::string>& AdNetworkController::Status_Log() {
    return status_lines();
}

// Call this before the controller is first enabled: on_enabled reads testDeviceIds once and starts
// the first loads with these ids. Later changes to an ad unit id or the keyword reach only
// requests made afterwards.
void AdNetworkController::Apply_Settings(const Ad_Settings& s) {
    adUnitId_Banner = s.adUnitId_Banner;
    adUnitId_INS = s.adUnitId_INS;
    adUnitId_VIDEO = s.adUnitId_VIDEO;
    testDeviceIds = s.testDeviceIds;
    keyword = s.keyword;
}

void AdNetworkController::on_created() {
    Claim_First_Instance(instance, *this);
}

void AdNetworkController::on_destroyed() {
    // This is the only strong reference, so resetting it makes every weak copy held by a callback
    // expire.
    alive_.reset();
    if (instance == this) instance = nullptr;
}

void AdNetworkController::on_enabled() {
    // Only the surviving controller starts the network, and only the first time.
    if (instance != this || started_) return;
    // Set before the network is looked up, so a start without a network is not tried again when
    // the object is re-enabled.
    started_ = true;
    eng::AdNetwork* net = eng::AdNetwork::current();
    if (!net) {
        PrintStatus("No ad network is installed; ads stay off.");
        return;
    }
    net->set_pause_app_during_full_screen_ads(true);
    eng::RequestConfiguration config;
    config.tag_for_child_directed_treatment = eng::ChildDirectedTreatment::Unspecified;
    config.test_device_ids = testDeviceIds;
    // The configuration is handed over before initialisation and the first loads, so the test
    // devices are known when requests go out.
    net->set_request_configuration(config);
    std::weak_ptr<int> alive = alive_;
    net->initialize([this, alive, net] {
        PrintStatus("Initialization complete.");
        // The network answers off the main loop; the banner is touched only on it.
        net->run_on_main_thread([this, alive] {
            // The check sits inside the main-loop job, not outside it, because the controller can
            // be destroyed between the network's answer and this job.
            if (!alive.expired()) RequestBannerAd();
        });
    });
    // The full-screen loads start straight away; only the banner waits for the initialisation
    // callback.
    RequestAndLoadInterstitialAd();
    RequestAndLoadRewardedAd();
}

eng::AdRequest AdNetworkController::CreateAdRequest() const {
    eng::AdRequest r;
    // An empty keyword setting leaves the request without keywords instead of adding an empty one.
    if (!keyword.empty()) r.keywords.push_back(keyword);
    return r;
}

// --- banner ---

void AdNetworkController::RequestBannerAd() {
    PrintStatus("Requesting Banner ad.");
    // The old banner is destroyed explicitly before its replacement is created.
    if (bannerView) bannerView->destroy();
    bannerView = std::make_unique<eng::BannerView>(adUnitId_Banner, eng::AdSize::SmartBanner,
                                                   eng::AdPosition::Bottom);
    // The banner handlers capture nothing and call only the static PrintStatus, so they need no
    // alive_ check.
    bannerView->on_loaded = [] { PrintStatus("Banner view loaded an ad."); };
    bannerView->on_failed_to_load = [](const eng::AdError& e) {
        PrintStatus("Banner view failed to load an ad with error: " + e.message);
    };
    bannerView->load_ad(CreateAdRequest());
}

void AdNetworkController::Show_Banner_ADS() {
    // A hidden banner keeps its object, so showing it again needs no new request.
    if (bannerView) {
        bannerView->show();
    } else {
        RequestBannerAd();
    }
}

void AdNetworkController::HideBanner_ADS() {
    if (bannerView) bannerView->hide();
}

// --- interstitial ---

void AdNetworkController::RequestAndLoadInterstitialAd() {
    PrintStatus("Requesting Interstitial ad.");
    // The old ad is dropped before the load starts, so interstitialAd is null until a load
    // succeeds. After a failure it stays null, and Load_AD_IF_Not_Loaded then counts it as
    // missing.
    if (interstitialAd) {
        interstitialAd->destroy();
        interstitialAd.reset();
    }
    std::weak_ptr<int> alive = alive_;
    eng::InterstitialAd::load(
        adUnitId_INS, CreateAdRequest(),
        [this, alive](std::shared_ptr<eng::InterstitialAd> ad, std::optional<eng::AdError> error) {
            if (alive.expired()) return;
            if (error) {
                PrintStatus("Interstitial ad failed to load with error: " + error->message);
                return;
            }
            // A load may report neither an error nor an ad; this keeps a null pointer from
            // reaching Subscribe below.
            if (!ad) {
                PrintStatus("Interstitial ad failed to load.");
                return;
            }
            PrintStatus("Interstitial ad loaded.");
            interstitialAd = std::move(ad);
            // The events are reached through the member, since the move above has emptied ad.
            Subscribe(interstitialAd->events, "Interstitial");
        });
}

void AdNetworkController::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->can_show_ad()) {
        eng::start_sequence(*this, Wait_Show_Interstitial());
    } else {
        // Nothing is shown this time; the next request finds one loaded.
        RequestAndLoadInterstitialAd();
    }
}

eng::Task AdNetworkController::Wait_Show_Interstitial() {
    Loading_Popup();
    co_await eng::wait(1.5);
    HideProgressDialog();
    // The ad may have been replaced or become unshowable during the 1.5 s wait, so the test made
    // in ShowInterstitialAd is repeated before show().
    if (interstitialAd && interstitialAd->can_show_ad()) {
        interstitialAd->show();
    } else {
        RequestAndLoadInterstitialAd();
    }
}

// --- rewarded video ---

void AdNetworkController::RequestAndLoadRewardedAd() {
    PrintStatus("Requesting Rewarded ad.");
    std::weak_ptr<int> alive = alive_;
    eng::RewardedAd::load(
        adUnitId_VIDEO, CreateAdRequest(),
        [this, alive](std::shared_ptr<eng::RewardedAd> ad, std::optional<eng::AdError> error) {
            if (alive.expired()) return;
            if (error || !ad) {
                PrintStatus(error ? "Rewarded ad failed to load with error: " + error->message
                                  : std::string("Rewarded ad failed to load."));
                // rewardedAd may still point to an earlier video here, so the flag, not the
                // pointer, says whether there is one to show.
                rewardvideoloaded = false;
                return;
            }
            PrintStatus("Rewarded ad loaded.");
            rewardedAd = std::move(ad);
            rewardvideoloaded = true;
            Subscribe(rewardedAd->events, "Rewarded");
        });
}

void AdNetworkController::ShowRewardedAd() {
    // Reachability is tested first, so an offline player gets the connection message and no load
    // is started.
    if (!Reachable()) {
        ShowAndroidToastMessage("Connect to internet");
        return;
    }
    if (rewardedAd && rewardvideoloaded) {
        // Cleared before show(), so a second call cannot show the same video. It also marks the
        // video as used: rewardedAd stays set, and when the ad closes the false flag makes
        // Load_AD_IF_Not_Loaded fetch the next one.
        rewardvideoloaded = false;
        // The reward goes through ADS_Manager::instance at the time it is earned, so this callback
        // holds no pointer to the controller.
        rewardedAd->show([](const eng::Reward&) {
            if (ADS_Manager::instance) ADS_Manager::instance->Add_Reward_Method_Call();
        });
        return;
    }
    // This call ends with the toast even if the load succeeds quickly; a later call can show the
    // video.
    RequestAndLoadRewardedAd();
    ShowAndroidToastMessage("Video Ad Not Available");
}

void AdNetworkController::Load_AD_IF_Not_Loaded() {
    // After a rewarded video closes, for example, rewardvideoloaded is false and a new video is
    // requested, while an interstitial that can still be shown is left alone.
    if (!interstitialAd || !interstitialAd->can_show_ad()) RequestAndLoadInterstitialAd();
    if (!rewardedAd || !rewardvideoloaded) RequestAndLoadRewardedAd();
}

// The handlers copy kind because they run long after this call has returned. Only closed uses the
// controller, so it alone carries the weak copy of alive_; the others just log.
void AdNetworkController::Subscribe(eng::AdEvents& ev, const std::string& kind) {
    std::weak_ptr<int> alive = alive_;
    ev.opened = [kind] { PrintStatus(kind + " ad opening."); };
    ev.closed = [this, alive, kind] {
        PrintStatus(kind + " ad closed.");
        if (!alive.expired()) Load_AD_IF_Not_Loaded();
    };
    ev.impression = [kind] { PrintStatus(kind + " ad recorded an impression."); };
    ev.clicked = [kind] { PrintStatus(kind + " ad recorded a click."); };
    ev.failed_to_show = [kind](const eng::AdError& e) {
        PrintStatus(kind + " ad failed to show with error: " + e.message);
    };
    ev.paid = [kind](const eng::AdValue& v) {
        PrintStatus(kind + " ad received a paid event. (currency: " + v.currency_code +
                    ", value: " + std::to_string(v.value));
    };
}

// --- device dialogs ---

void AdNetworkController::ShowAndroidToastMessage(const std::string& message) {
    eng::Toast::show(message);
}

void AdNetworkController::Loading_Popup() {
    Show_Loading_Popup(*this);
}

void AdNetworkController::HideProgressDialog() {
    eng::ProgressDialog::hide();
}
