/*
 * Builds, composes and inverts 2D maps whose columns (a, b) and (c, d) are the images of the unit
 * axes.
 */
#include "platform/ui/affine2.h"

#include <cmath>

namespace eng {

Affine2 Affine2::rotation(float degrees) {
    float r = degrees * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The inverse linear part applied to the negated translation: a scale of 2 with tx 6 gives ia
    // 0.5 and a new tx of -3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Affine2::rotation_degrees() const {
    return std::atan2(b, a) * kRadToDeg;
}

Vec2 Affine2::axis_scale() const {
    return {std::hypot(a, b), std::hypot(c, d)};
}

}  // namespace eng
