// The flat surfaces of one city that a kite's shadow can fall on: every house's roof
// as a footprint and a height, and the ground under them all. The environment that is
// switched on is the one the sky is over.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class Roof_Map : public eng::Component {
  public:
    // A roof: the centre of its flat top (x, z), half its footprint and its height.
    struct Roof {
        eng::Vec2 centre;
        eng::Vec2 half;
        float top = 0;
    };

    // --- scene data ---
    std::vector<Roof> Roofs;
    // Height of the ground's top, under every roof.
    float Ground = 0;

    Roof_Map();
    ~Roof_Map() override;

    // Height of the highest surface straight under `p`: the roof whose footprint holds
    // (p.x, p.z) and whose top lies below p.y, or the ground.
    float Surface_Below(eng::Vec3 p) const;
    // The map of the active environment, or null when none is active.
    static const Roof_Map* Active();
};
