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
    if (pose.time <= restart_after_) return;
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
            if (distance(a.position, b.position) > teleport_distance) {
                // A jump: hold the pose before it until the jump's own moment.
                const PoseSample& at = t < b.time ? a : b;
                *position = at.position;
                *rotation = at.rotation;
                return true;
            }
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
    const bool jumped = distance(a.position, b.position) > teleport_distance;
    const Vec3 velocity =
        span > 0 && !jumped ? (b.position - a.position) / static_cast<float>(span) : Vec3{};
    *position = b.position + velocity * static_cast<float>(ahead);
    *rotation = b.rotation;
    return true;
}

void NetworkTransformView::restart_at_current() {
    // Whatever arrives stamped up to the newest pose seen is from before the restart.
    if (!samples_.empty()) restart_after_ = std::max(restart_after_, samples_.back().time);
    samples_.clear();
}

double NetworkTransformView::draw_delay(double now) {
    if (delay_ < 0) delay_ = interpolation_delay;
    if (samples_.empty() || samples_.back().time <= measured_time_) return delay_;
    // A pose arrived since the last frame: how old it already is says how late poses come.
    measured_time_ = samples_.back().time;
    const double age = now - samples_.back().time;
    const double wanted =
        std::clamp(age + static_cast<double>(arrival_margin),
                   static_cast<double>(interpolation_delay), static_cast<double>(max_delay));
    // Grow quickly (a copy past its buffer stutters), shrink slowly (unnoticed).
    const double rate = wanted > delay_ ? 0.25 : 0.02;
    delay_ += (wanted - delay_) * rate;
    return delay_;
}

void NetworkTransformView::on_frame() {
    // Copies follow the poses; the controlling client moves the object itself.
    const NetworkView* view = object().get<NetworkView>();
    MultiplayerClient& mp = multiplayer();
    if (!view || !mp.in_room() || view->is_mine()) return;
    const double t = mp.network_time() - draw_delay(mp.network_time());
    Vec3 p;
    Quat q;
    if (!sample_at(t, &p, &q)) return;
    object().set_position(p);
    object().set_rotation(q);
    // Poses well behind the drawn moment are no longer needed (keep one before it).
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
