// What a local ad advertises and how it is painted: the made-up shops and stalls
// of the rooftops, with their texts, colours and the picture they are drawn around.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/core/math.h"

namespace eng {

struct AdCreative {
    // The picture an ad is drawn around.
    enum class Motif {
        Kites,     // fighter kites in the sky
        Spool,     // a spool of line
        Chai,      // a glass of tea with steam
        Festival,  // a sunrise full of kites
        Sweets,    // a sweet's spiral
    };

    std::string advertiser;             // shop name, shown on every ad
    std::string headline;               // the big line
    std::string body;                   // one or two sentences
    std::string call_to_action;         // the button's caption
    std::vector<std::string> keywords;  // what requests it answers first
    Motif motif = Motif::Kites;
    Color sky_top, sky_bottom;  // the picture's background
    Color primary;              // the main object's colour
    Color secondary;            // its trim
    Color button;               // the call-to-action button
};

// Every advertiser of the local network, in rotation order.
const std::vector<AdCreative>& ad_creatives();

// The creative for the `serial`-th filled ad of a unit: the catalogue in rotation,
// limited to the creatives that match a keyword of `request` when any does.
const AdCreative& pick_creative(size_t serial, const AdRequest& request);

}  // namespace eng
