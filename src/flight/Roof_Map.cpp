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

float Roof_Map::Surface_Below(eng::Vec3 p) const {
    float best = Ground;
    for (const Roof& r : Roofs)
        if (r.top > best && r.top <= p.y && std::fabs(p.x - r.centre.x) <= r.half.x &&
            std::fabs(p.z - r.centre.y) <= r.half.y)
            best = r.top;
    return best;
}

const Roof_Map* Roof_Map::Active() {
    for (const Roof_Map* m : live_maps())
        if (m->object().active_in_hierarchy()) return m;
    return nullptr;
}
