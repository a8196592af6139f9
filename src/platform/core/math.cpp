/*
 * Builds, combines and converts rotations held as quaternions, and wraps angles into range. Euler
 * angles and look directions both become unit quaternions, and the way back reads the angles off a
 * rotation matrix. Inputs without a direction fall back to a zero vector or the identity, so no
 * division by a near-zero length takes place. Colour channels are turned into bytes at the end.
 */
#include "platform/core/math.h"

#include <algorithm>

namespace eng {

Vec3 Vec3::normalized() const {
    float l = length();
    return l > 1e-12f ? *this / l : Vec3{};
}

Quat Quat::axis_angle(Vec3 axis, float degrees) {
    Vec3 n = axis.normalized();
    float h = degrees * kDegToRad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(float x, float y, float z) {
    return axis_angle(Vec3::up(), y) * axis_angle(Vec3::right(), x) *
           axis_angle(Vec3::forward(), z);
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Rotates without building a matrix: v + 2w(u x v) + 2u x (u x v). This form holds only for a unit
// quaternion.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return identity();
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::look_rotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    // A normalized vector has length 1 or 0, so 0.5 cleanly separates the two cases.
    if (f.length() < 0.5f) return identity();
    Vec3 r = cross(up, f);
    if (r.length() < 1e-6f) {
        // Looking straight along `up`: any right axis perpendicular to f will do.
        r = cross(Vec3::forward(), f);
        // Reached when `up` and f both lie along z, where both cross products vanish.
        if (r.length() < 1e-6f) r = Vec3::right();
    }
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Matrix with columns r, u, f -> quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component that is well away from zero. For forward (0,
    // 0, -1) the diagonal is -1, 1, -1, the third branch gets s = 4, and the result is (0, 1, 0,
    // 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float wrap_degrees(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod of a tiny negative value can round up to exactly 360.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// From 350 to 10 the raw -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes -20.
float delta_degrees(float a, float b) {
    float d = wrap_degrees(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

Vec3 Quat::euler_angles() const {
    // Rotation matrix elements of R = Ry * Rx * Rz; m12 = -sin(x).
    Quat q = normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float m00 = 1 - 2 * (yy + zz), m02 = 2 * (xz + wy);
    float m10 = 2 * (xy + wz), m11 = 1 - 2 * (xx + zz), m12 = 2 * (yz - wx);
    float m20 = 2 * (xz - wy), m22 = 1 - 2 * (xx + yy);
    // Rounding can push the value just past 1, where asin would return NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Near a pitch of 90 degrees cos(x) nears 0, and both atan2 calls below would work on rounding
    // noise.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold the whole yaw/roll into y.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {wrap_degrees(ex * kRadToDeg), wrap_degrees(ey * kRadToDeg),
            wrap_degrees(ez * kRadToDeg)};
}

// Clamping comes first so the cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
static uint8_t to8(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}
uint8_t Color::r8() const {
    return to8(r);
}
uint8_t Color::g8() const {
    return to8(g);
}
uint8_t Color::b8() const {
    return to8(b);
}
uint8_t Color::a8() const {
    return to8(a);
}


}  // namespace eng
