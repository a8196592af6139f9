// The fighter kite's look: a square sail hung corner-up with a spine and a bowed
// cross spar, painted in one of the patterns real fighter kites carry (halves,
// bands, eyes, moons, borders...). Each country set has fifteen designs; a kite
// hangs one of several tails from its bottom corner.
#pragma once

#include <array>
#include <memory>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace art {

// How a kite's sail is painted.
struct KiteDesign {
    enum class Pattern {
        Halves,    // left and right halves in two colours
        Diagonal,  // top and bottom halves
        Stripes,   // two bands across, parallel to an edge
        Eye,       // an eye in the middle
        Moon,      // a crescent moon at the top
        Quarters,  // four triangles in alternating colours
        Border,    // a wide band around the edge
        TopCap,    // the top corner in another colour
        Cross,     // two bands crossing from edge to edge
        Dots,      // three round dots in a row
        Chevron,   // a V band pointing down
        Centre,    // diamonds inside diamonds
        Bands,     // three bands stacked from top to bottom
        Sun,       // a sun with rays
        Checker,   // four small diamonds
    } pattern = Pattern::Halves;
    eng::Color main{0.86f, 0.12f, 0.2f, 1};
    eng::Color second{1.0f, 0.78f, 0.1f, 1};
    eng::Color motif{0.1f, 0.15f, 0.45f, 1};
};

// Designs per country set.
inline constexpr int kKiteDesigns = 15;
// Tails a kite can hang.
inline constexpr int kKiteTails = 5;

// Half-width and height of the sail in scene units (corner to corner).
inline constexpr float kKiteHalfWidth = 0.5f;
inline constexpr float kKiteTop = 0.55f, kKiteBottom = -0.45f;
// The side corners' height.
inline constexpr float kKiteWaist = 0.05f;

// The fifteen designs of country set 1 or 2 (any other number: set 2).
const std::array<KiteDesign, kKiteDesigns>& kite_designs(int set);
// The sail with its spars, centred on the bridle point, front toward -z.
std::shared_ptr<eng::Mesh> make_kite_sail(const KiteDesign& d);
// Tail number `style` (0..kKiteTails-1), hanging down from its origin; its top
// reaches 0.13 above the origin so that it tucks under the sail's bottom corner.
std::shared_ptr<eng::Mesh> make_kite_tail(int style);
// One of the two tassels of the animated kite, hanging from its origin.
std::shared_ptr<eng::Mesh> make_kite_tassel(eng::Color c);

}  // namespace art
