// The ad placements of the game as settings: the ad unit ids, the test devices and
// the targeting keyword of the ad network, the second network's placement ids, and
// how our local network behaves. Defaults are built in; a JSON file can override
// any of them (keys absent from the file keep their values).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_network_settings.h"

struct Ad_Settings {
    // Ad unit ids of the banner, the interstitial and the rewarded video.
    std::string adUnitId_Banner = "kite-local/banner/rooftop-bottom";
    std::string adUnitId_INS = "kite-local/interstitial/between-games";
    std::string adUnitId_VIDEO = "kite-local/rewarded/coins-and-revival";
    // Devices that always get test ads: the emulator's id and one test phone.
    std::vector<std::string> testDeviceIds{"SIMULATOR", "KITE-TEST-PHONE-01"};
    // The targeting keyword added to every request.
    std::string keyword = "kite";

    // The second network's placement ids (kept while that network is switched off).
    std::string bannerID = "second-net/banner";
    std::string interstitialID = "second-net/interstitial";
    std::string videoID = "second-net/video";
    std::string nativeBannerID_1 = "second-net/native-home";
    std::string nativeBannerID_2 = "second-net/native-kite-select";
    std::string nativeBannerID_3 = "second-net/native-reel-select";
    std::string nativeBannerID_4 = "second-net/native-dialog";

    // Delays, failure rate and ad lengths of our local ad network.
    eng::AdNetworkSettings network;
};

// Reads overrides from JSON text on top of `base`. Fails (nullopt, the reason in
// *error) on malformed or too deeply nested JSON, an unknown key, a value of the
// wrong type, or a rate or time out of range; `base` is never half-changed.
std::optional<Ad_Settings> Parse_Ad_Settings(std::string_view json, const Ad_Settings& base,
                                             std::string* error);

// Reads the JSON file at `path` as Parse_Ad_Settings does; a missing or unreadable
// file fails with its reason.
std::optional<Ad_Settings> Load_Ad_Settings(const std::string& path, const Ad_Settings& base,
                                            std::string* error);
