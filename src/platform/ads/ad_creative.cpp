/*
 * Holds the fixed catalogue of local advertisers and chooses which of them fills a load. The
 * caller passes a running serial number and its request, and the choice depends on nothing else,
 * so the same serial and keywords give the same creative. The order of the catalogue is the order
 * of rotation.
 */
#include "platform/ads/ad_creative.h"

#include <algorithm>

namespace eng {

namespace {

// Splits 0xRRGGBB into its three bytes: 0x4FB3F0 gives red 79, green 179 and blue 240.
Color hex(unsigned rgb) {
    return Color::rgb8((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

}  // namespace

const std::vector<AdCreative>& ad_creatives() {
    using M = AdCreative::Motif;
    // Built on the first call and kept until the program exits, so pointers to its entries stay
    // good. Entries are filled by position: two colours in the wrong order would still compile.
    static const std::vector<AdCreative> all{
        {"Patang Paper House",
         "Forty colours of kite paper",
         "Light, crisp tissue cut and glued on the spot. Ready to fly by Sunday.",
         "Visit shop",
         {"kite", "paper", "shop"},
         M::Kites,
         hex(0x4FB3F0),
         hex(0xCDEBFF),
         hex(0xE8344E),
         hex(0xFFC93C),
         hex(0xE8344E)},
        {"Surya Manja Works",
         "Cotton manja, hand-coated",
         "Nine coats of rice paste and colour on every reel. Strong in a patch, kind to birds.",
         "Order a reel",
         {"kite", "manja", "line"},
         M::Spool,
         hex(0x2E3A87),
         hex(0x7D8CE0),
         hex(0x9A6A3A),
         hex(0xF7445B),
         hex(0xF7445B)},
        {"Terrace Tea Stall",
         "Kadak chai to your roof",
         "Ginger, cardamom and a biscuit, carried up the stairs while your kite is still flying.",
         "Call for chai",
         {"kite", "rooftop", "chai", "food"},
         M::Chai,
         hex(0xF29E4C),
         hex(0xFFE3B8),
         hex(0xB5652B),
         hex(0x6B3A1E),
         hex(0x2B9348)},
        {"Old City Kite Festival",
         "Sunrise flying on the old roofs",
         "Music, prizes for the longest patch and a thousand kites over the river. Sunday 6 am.",
         "Get a pass",
         {"kite", "festival", "rooftop"},
         M::Festival,
         hex(0xFF7B54),
         hex(0xFFD56B),
         hex(0x6A2C70),
         hex(0xF9ED69),
         hex(0x6A2C70)},
        {"Gulab Sweets",
         "Hot jalebi after every cut",
         "Fresh from the pan every evening. Bring a cut kite, get a second plate free.",
         "See the menu",
         {"kite", "sweets", "food"},
         M::Sweets,
         hex(0xD7263D),
         hex(0xFF9F68),
         hex(0xFFB400),
         hex(0xFFE08A),
         hex(0x1B998B)},
        {"Firki Bazaar",
         "Spools that never slip",
         "Polished sheesham wood, brass pins and a grip that stays true in the strongest wind.",
         "Pick a firki",
         {"kite", "spool", "shop"},
         M::Spool,
         hex(0x1B998B),
         hex(0xA8E6CF),
         hex(0x7A4E2D),
         hex(0xFFD166),
         hex(0xEF476F)},
    };
    return all;
}

const AdCreative& pick_creative(size_t serial, const AdRequest& request) {
    const auto& all = ad_creatives();
    std::vector<const AdCreative*> matching;
    for (const AdCreative& c : all)
        for (const std::string& k : request.keywords)
            if (std::find(c.keywords.begin(), c.keywords.end(), k) != c.keywords.end()) {
                matching.push_back(&c);
                // One shared keyword is enough. Without the break a creative matching two keywords
                // would be listed twice and come up more often.
                break;
            }
    // Also the way for a request without keywords: serial 7 takes entry 7 % 6 = 1, Surya Manja
    // Works.
    if (matching.empty()) return all[serial % all.size()];
    // For the keyword "shop" two creatives are left, so serials 0, 1 and 2 give Patang Paper
    // House, Firki Bazaar and Patang Paper House again.
    return *matching[serial % matching.size()];
}

}  // namespace eng
