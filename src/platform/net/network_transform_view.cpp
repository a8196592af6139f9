#include "platform/net/network_transform_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/net/multiplayer_client.h"
#include "platform/net/network_view.h"

namespace eng {

namespace {

// Poses kept per copy: a second's worth at the default rate.
constexpr size_t kMaxSamples = 20;

// Normalised linear blend of rotations along the shorter arc: close enough to a
// slerp for the small steps between two poses.
Quat blend(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (d < 0) b = Quat(-b.x, -b.y, -b.z, -b.w);
    Quat r(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
           a.w + (b.w - a.w) * t);
    return r.normalized();
}

bool same_pose(Vec3 p, Quat q, Vec3 p2, Quat q2) {
    const float dq = std::fabs(q.x * q2.x + q.y * q2.y + q.z * q2.z + q.w * q2.w);
    return distance(p, p2) < 1e-4f && dq > 0.99999f;
}

}  // namespace

void NetworkTransformView::receive(const PoseSample& pose) {
    if (!samples_.empty() && pose.time <= samples_.back().time) return;
    samples_.push_back(pose);
    while (samples_.size() > kMaxSamples) samples_.pop_front();
}

bool NetworkTransformView::sample_at(double t, Vec3* position, Quat* rotation) const {
    if (samples_.empty()) return false;
    const PoseSample& first = samples_.front();
    if (t <= first.time || samples_.size() == 1) {
        *position = first.position;
        *rotation = first.rotation;
        return true;
    }
    for (size_t i = 1; i < samples_.size(); ++i) {
        const PoseSample& a = samples_[i - 1];
        const PoseSample& b = samples_[i];
        if (t <= b.time) {
            const float k = static_cast<float>((t - a.time) / (b.time - a.time));
            *position = lerp(a.position, b.position, k);
            *rotation = blend(a.rotation, b.rotation, k);
            return true;
        }
    }
    // Past the newest pose: carry on along the last velocity for a short while.
    const PoseSample& a = samples_[samples_.size() - 2];
    const PoseSample& b = samples_.back();
    const double ahead = std::min(t - b.time, static_cast<double>(max_extrapolation));
    const double span = b.time - a.time;
    const Vec3 velocity = span > 0 ? (b.position - a.position) / static_cast<float>(span) : Vec3{};
    *position = b.position + velocity * static_cast<float>(ahead);
    *rotation = b.rotation;
    return true;
}

void NetworkTransformView::on_frame() {
    // Copies follow the poses; the controlling client moves the object itself.
    const NetworkView* view = object().get<NetworkView>();
    MultiplayerClient& mp = multiplayer();
    if (!view || !mp.in_room() || view->is_mine()) return;
    Vec3 p;
    Quat q;
    if (!sample_at(mp.network_time() - interpolation_delay, &p, &q)) return;
    object().set_position(p);
    object().set_rotation(q);
    // Poses well behind the drawn moment are no longer needed (keep one before it).
    const double t = mp.network_time() - interpolation_delay;
    while (samples_.size() > 2 && samples_[1].time < t) samples_.pop_front();
}

void NetworkTransformView::on_late_frame() {
    // Sent after every behaviour has moved the object this frame.
    const NetworkView* view = object().get<NetworkView>();
    MultiplayerClient& mp = multiplayer();
    if (!view || view->view_id == 0 || !mp.in_room() || !view->is_mine()) return;
    const double now = mp.network_time();
    if (now < next_send_) return;
    next_send_ = now + 1.0 / std::max(1.0f, send_rate);
    const Vec3 p = object().position();
    const Quat q = object().rotation();
    const bool still = sent_once_ && same_pose(p, q, sent_position_, sent_rotation_);
    // One pose more when the object comes to rest, so copies stop there instead of
    // carrying on along its last movement; then only the heartbeat.
    if (still && !was_moving_ && now - last_send_ < heartbeat) return;
    was_moving_ = !still;
    mp.send_pose(*view, p, q);
    sent_once_ = true;
    sent_position_ = p;
    sent_rotation_ = q;
    last_send_ = now;
}

}  // namespace eng
