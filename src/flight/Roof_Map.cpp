/*
 * Answers height queries over a city through a grid of cells that is built on the first query and
 * reused while the roof count stays the same. Each roof is listed in every cell it touches, so
 * Surface_Below needs just the one cell under the point. Maps register themselves on construction,
 * and Active searches that list.
 */
#include "flight/Roof_Map.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"

namespace {

std::vector<Roof_Map*>& live_maps() {
    static std::vector<Roof_Map*> all;
    return all;
}

}  // namespace

Roof_Map::Roof_Map() {
    live_maps().push_back(this);
}

Roof_Map::~Roof_Map() {
    std::erase(live_maps(), this);
}

void Roof_Map::index() const {
    if (indexed_ == Roofs.size() && (Roofs.empty() || !cells_.empty())) return;
    indexed_ = Roofs.size();
    cells_.clear();
    columns_ = rows_ = 0;
    if (Roofs.empty()) return;
    eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Roof& r : Roofs) {
        lo = {std::min(lo.x, r.centre.x - r.half.x), std::min(lo.y, r.centre.y - r.half.y)};
        hi = {std::max(hi.x, r.centre.x + r.half.x), std::max(hi.y, r.centre.y + r.half.y)};
    }
    origin_ = lo;
    // The extra one covers the far edge: a width of 40 gives 2 + 1 = 3 columns, and an offset of
    // 40 falls in column 2.
    columns_ = static_cast<int>((hi.x - lo.x) / kCell) + 1;
    rows_ = static_cast<int>((hi.y - lo.y) / kCell) + 1;
    cells_.assign(static_cast<size_t>(columns_) * rows_, {});
    for (int i = 0; i < static_cast<int>(Roofs.size()); ++i) {
        const Roof& r = Roofs[i];
        const int c0 = static_cast<int>((r.centre.x - r.half.x - lo.x) / kCell);
        const int c1 = static_cast<int>((r.centre.x + r.half.x - lo.x) / kCell);
        const int r0 = static_cast<int>((r.centre.y - r.half.y - lo.y) / kCell);
        const int r1 = static_cast<int>((r.centre.y + r.half.y - lo.y) / kCell);
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col) cells_[row * columns_ + col].push_back(i);
    }
}

float Roof_Map::Surface_Below(eng::Vec3 p) const {
    index();
    float best = Ground;
    // Points below the origin on either axis must leave here, since their offsets could give
    // negative cell indices.
    if (cells_.empty() || p.x < origin_.x || p.z < origin_.y) return best;
    const int col = static_cast<int>((p.x - origin_.x) / kCell);
    const int row = static_cast<int>((p.z - origin_.y) / kCell);
    if (col >= columns_ || row >= rows_) return best;
    for (int i : cells_[row * columns_ + col]) {
        const Roof& r = Roofs[i];
        // With tops at 6 and 12 and the point at 10, only the 6 qualifies.
        if (r.top > best && r.top <= p.y && std::fabs(p.x - r.centre.x) <= r.half.x &&
            std::fabs(p.z - r.centre.y) <= r.half.y)
            best = r.top;
    }
    return best;
}

const Roof_Map* Roof_Map::Active() {
    for (const Roof_Map* m : live_maps())
        if (m->object().active_in_hierarchy()) return m;
    return nullptr;
}
