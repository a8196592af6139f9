// The plain records of the ad network's interface: what a request carries, what a
// failure says, what an impression earned, what a watched video grants, and the
// events a full-screen ad reports.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// Whether the publisher declares its requests aimed at children.
enum class ChildDirectedTreatment {
    Unspecified,  // the publisher does not say
    True,         // aimed at children
    False,        // not aimed at children
};

// Settings that apply to every request of the run.
struct RequestConfiguration {
    // Devices that always receive test ads (marked "Test Ad").
    std::vector<std::string> test_device_ids;
    ChildDirectedTreatment tag_for_child_directed_treatment = ChildDirectedTreatment::Unspecified;
};

// One ad request.
struct AdRequest {
    std::vector<std::string> keywords;  // targeting words; creatives that match them come first
};

// Why a load or a show did not happen.
struct AdError {
    enum Code {
        Internal = 0,        // the network is not there (not installed, torn down)
        InvalidRequest = 1,  // the request cannot be served (no ad unit id)
        NetworkError = 2,    // the device has no connection
        NoFill = 3,          // the network had no ad to give this time
        AlreadyShown = 4,    // a full-screen ad is shown at most once
        ScreenBusy = 5,      // another full-screen ad covers the screen
    };
    int code = Internal;
    std::string message;
};

// What one impression earned the publisher.
struct AdValue {
    std::string currency_code;  // ISO 4217
    int64_t value = 0;          // in millionths of the currency
};

// What a rewarded video grants when it was watched to the end.
struct Reward {
    std::string type;
    int amount = 0;
};

// Where a banner sits.
enum class AdPosition { Bottom, Top };

// A banner's size: the smart banner spans the whole width at a height that suits
// the screen; the standard one is a fixed strip in the middle.
enum class AdSize { SmartBanner, Standard };

// The kinds of ad a unit serves.
enum class AdFormat { Banner, Interstitial, Rewarded };

// Events of a full-screen ad (and the banner's impression, click and paid events).
// Unset handlers are skipped; every handler runs on the main loop.
struct AdEvents {
    std::function<void()> opened;      // the ad covers the screen
    std::function<void()> closed;      // the player closed it
    std::function<void()> impression;  // it was seen
    std::function<void()> clicked;     // its call to action was pressed
    std::function<void(const AdError&)> failed_to_show;
    std::function<void(const AdValue&)> paid;
};

}  // namespace eng
