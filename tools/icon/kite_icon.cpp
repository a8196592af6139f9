#include "tools/icon/kite_icon.h"

#include <algorithm>

#include "scenes/art/kite_art.h"
#include "scenes/art/mesh_tools.h"
#include "tools/icon/mesh_raster.h"

namespace icon {

std::vector<uint8_t> paint_kite_icon(int size) {
    const art::KiteDesign& design = art::kite_designs(1)[0];
    eng::Mesh kite;
    art::append(kite, *art::make_kite_sail(design), eng::Color{});
    // The tail tucks under the sail's bottom corner, behind the sail.
    art::append(kite, *art::make_kite_tail(1), eng::Color{}, {0, art::kKiteBottom, 0.01f});
    eng::Mesh tilted;
    art::append(tilted, kite, eng::Color{}, {}, eng::Quat::axis_angle({0, 0, 1}, -12));
    MeshRaster raster;
    raster.add(tilted);
    // The kite's longer side fills the square but for a thin margin.
    const eng::Vec2 lo = raster.min(), hi = raster.max();
    const eng::Vec2 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    const float half = std::max(hi.x - lo.x, hi.y - lo.y) / 2 * 1.06f;
    return raster.paint(size, centre, half, size <= 32 ? 8 : 4);
}

}  // namespace icon
