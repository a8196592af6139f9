// How the local ad network behaves: its delays, its failure rate, the lengths of
// its full-screen ads and what it reports. Every time is in real seconds.
#pragma once

#include <string>

#include "platform/ads/ad_types.h"

namespace eng {

struct AdNetworkSettings {
    double init_seconds = 0.3;            // until initialize() reports completion
    double load_seconds = 1.0;            // from a load request to its answer
    float failure_rate = 0.1f;            // share of loads answered "no fill" (0..1)
    double interstitial_close_after = 5;  // before an interstitial can be closed
    double rewarded_seconds = 15;         // length of a rewarded video
    std::string device_id = "SIMULATOR";  // this device, as test device lists name it
    std::string currency_code = "INR";    // of the paid events
    Reward reward{"coins", 100};          // what rewarded units grant
};

}  // namespace eng
