// A 2D affine map (rotation, scale, translation) between UI spaces. Angles are
// degrees counter-clockwise, as seen on a y-up canvas.
#pragma once

#include "platform/core/math.h"

namespace eng {

struct Affine2 {
    // x' = a x + c y + tx,  y' = b x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Moves by `t`.
    static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Counter-clockwise rotation by `degrees` about the origin.
    static Affine2 rotation(float degrees);
    // Stretches the axes by `s` about the origin.
    static Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }

    // The image of a point.
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `o`: (this * o).apply(p) == apply(o.apply(p)).
    Affine2 operator*(const Affine2& o) const;
    // The inverse map; the identity when this one is singular (a zero scale).
    Affine2 inverse() const;
    // Counter-clockwise angle the map turns the x axis by, in (-180, 180].
    float rotation_degrees() const;
    // Lengths the unit x and y axes are stretched to.
    Vec2 axis_scale() const;
};

}  // namespace eng
