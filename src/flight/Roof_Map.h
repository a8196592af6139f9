// The flat surfaces of one city that a kite's shadow can fall on: every house's roof
// as a footprint and a height, and the ground under them all. The environment that is
// switched on is the one the sky is over.
#pragma once

#include <cstddef>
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

  private:
    // Square cells of this side, scene units, each listing the roofs over it: a kite's
    // shadow asks only the few roofs near it, not the whole city, every frame.
    static constexpr float kCell = 16;
    // Builds the cells when the number of roofs changed since they were last built (a
    // map is filled once, with its city).
    void index() const;

    mutable size_t indexed_ = 0;  // how many roofs the cells were built from
    mutable eng::Vec2 origin_;    // corner of cell (0, 0)
    mutable int columns_ = 0, rows_ = 0;
    mutable std::vector<std::vector<int>> cells_;
};
