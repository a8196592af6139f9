// The fighter kite's look: a square sail hung corner-up, a spine and a bowed cross
// spar, a small tail, in two colours with a motif.
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace art {

// How a kite's sail is painted.
struct KiteDesign {
    enum class Pattern { Halves, Diagonal, Stripes, Eye, Moon } pattern = Pattern::Halves;
    eng::Color main{0.86f, 0.12f, 0.2f, 1};
    eng::Color second{1.0f, 0.78f, 0.1f, 1};
    eng::Color motif{0.1f, 0.15f, 0.45f, 1};
};

// Half-width and height of the sail in scene units (corner to corner).
inline constexpr float kKiteHalfWidth = 0.5f;
inline constexpr float kKiteTop = 0.55f, kKiteBottom = -0.45f;

// The sail with its spars, centred on the bridle point, front toward -z.
std::shared_ptr<eng::Mesh> make_kite_sail(const KiteDesign& d);
// The small tail hung below the bottom corner.
std::shared_ptr<eng::Mesh> make_kite_tail(eng::Color c);

}  // namespace art
