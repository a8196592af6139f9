// Small tools the procedural art is assembled with: tinting and merging meshes so a
// building or a kite is one renderer instead of dozens, and a few extra shapes.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace art {

// Appends `src` to `dst`, every vertex coloured `tint` (times its own colour),
// moved by `offset` after turning by `rotation`.
void append(eng::Mesh& dst, const eng::Mesh& src, eng::Color tint, eng::Vec3 offset = {},
            eng::Quat rotation = {});
// A flat polygon coloured `c`, lifted `z` toward the viewer (negative z is in front).
std::shared_ptr<eng::Mesh> flat(const std::vector<eng::Vec2>& outline, eng::Color c, float z = 0);
// A thin flat strip from a to b in the x-y plane, `width` wide.
std::shared_ptr<eng::Mesh> strip(eng::Vec2 a, eng::Vec2 b, float width, eng::Color c, float z = 0);
// Points of an ellipse, `n` of them.
std::vector<eng::Vec2> ellipse(eng::Vec2 centre, float rx, float ry, int n);
// An upper half sphere standing on the x-z plane at the origin: `segments` around,
// `rings` from the rim to the top.
std::shared_ptr<eng::Mesh> hemisphere(float radius, int segments, int rings);

}  // namespace art
