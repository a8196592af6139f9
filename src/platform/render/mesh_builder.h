// Builders of the few shapes the game is made of. Every shape is centred on the
// origin; flat shapes lie in the x-y plane with their front toward -z, i.e. toward
// a camera that looks along +z at them.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace eng {

// Rectangle w x h with uv (0, 0) at its top-left corner.
std::shared_ptr<Mesh> make_quad(float w, float h);
// Box with outward faces; each face carries its own shade so a box reads as solid
// even under flat colour (top brightest, bottom darkest).
std::shared_ptr<Mesh> make_box(Vec3 size);
// Flat polygon from an outline (either winding, simple, may be concave), ear-clipped;
// uvs span the outline's bounding box.
std::shared_ptr<Mesh> make_polygon(std::vector<Vec2> outline);
// Flat disc of `segments` (at least 3) slices.
std::shared_ptr<Mesh> make_disc(float radius, int segments);
// Upright cylinder along y, from -height/2 to +height/2, with both caps.
std::shared_ptr<Mesh> make_cylinder(float radius, float height, int segments);

// Shades baked into make_box's faces.
inline constexpr float kBoxShadeTop = 1.0f;
inline constexpr float kBoxShadeBottom = 0.55f;
inline constexpr float kBoxShadeFront = 0.85f;  // -z, the face toward the default camera
inline constexpr float kBoxShadeBack = 0.7f;    // +z
inline constexpr float kBoxShadeLeft = 0.75f;   // -x
inline constexpr float kBoxShadeRight = 0.9f;   // +x

}  // namespace eng
