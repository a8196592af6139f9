// A full-screen ad shown between moments of play: loaded for a unit, shown once,
// closable after a short countdown.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/full_screen_ad.h"

namespace eng {

class InterstitialAd : public FullScreenAd {
  public:
    // Answer of a load: the ad, or the error that kept it from loading.
    using LoadCallback =
        std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;

    // Loads an interstitial for `unit_id`; `done` runs on the main loop when the network
    // answers (at once, with an error, when no network is installed).
    static void load(const std::string& unit_id, const AdRequest& request, LoadCallback done);

    // Covers the screen with the ad; reports failed_to_show when it cannot.
    void show();

    // A loaded interstitial (load() makes them).
    InterstitialAd(std::string unit_id, const AdCreative& creative)
        : FullScreenAd(AdFormat::Interstitial, std::move(unit_id), creative) {}
};

}  // namespace eng
