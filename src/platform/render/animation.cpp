/*
 * Samples keyed clips and writes the resulting pose to the object's local transform. play() picks
 * a clip, rewinds the shared clock and poses the object at once. Each on_frame() then advances
 * that clock, wraps or ends it, and hands the time to apply(), which goes through sample_clip().
 */
#include "platform/render/animation.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace eng {

namespace {

// Linear value of a track of (time, value) keys at `t`, clamped at both ends.
template <class Get>
Vec3 sample_track(const std::vector<const AnimationKey*>& keys, float t, Get get) {
    if (t <= keys.front()->time) return get(*keys.front());
    if (t >= keys.back()->time) return get(*keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& b = *keys[i];
        if (t >= b.time) continue;
        const AnimationKey& a = *keys[i - 1];
        const float span = b.time - a.time;
        // With keys at 1.0 s and 1.5 s, t = 1.2 gives a weight of 0.2 / 0.5 = 0.4 towards the
        // later key.
        return span > 0 ? lerp(get(a), get(b), (t - a.time) / span) : get(b);
    }
    return get(*keys.back());
}

}  // namespace

AnimationPose sample_clip(const AnimationClip& clip, float t) {
    AnimationPose pose;
    if (clip.keys.empty()) return pose;
    const float len = clip.length();
    // The comparison is strict, so t equal to the length still samples the last key; with length
    // 1, t = 2.5 wraps to 0.5.
    if (clip.loop && len > 0 && t > len) t = std::fmod(t, len);

    std::vector<const AnimationKey*> all, placed;
    for (const AnimationKey& k : clip.keys) {
        all.push_back(&k);
        // Scale-only keys stay out of the position track, so the position runs straight between
        // the keys that do give one.
        if (k.has_position) placed.push_back(&k);
    }
    pose.scale = sample_track(all, t, [](const AnimationKey& k) { return k.scale; });
    if (!placed.empty()) {
        pose.has_position = true;
        pose.position = sample_track(placed, t, [](const AnimationKey& k) { return k.position; });
    }
    return pose;
}

void Animation::add_clip(std::string name, AnimationClip clip) {
    clips_[std::move(name)] = std::move(clip);
}

bool Animation::play(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return false;
    current_ = it->first;
    time_ = 0;
    playing_ = true;
    apply(it->second, 0);
    return true;
}

void Animation::stop() {
    playing_ = false;
}

void Animation::apply(const AnimationClip& clip, float t) {
    AnimationPose pose = sample_clip(clip, t);
    if (clip.keys.empty()) return;
    object().set_local_scale(pose.scale);
    if (pose.has_position) object().set_local_position(pose.position);
}

void Animation::on_frame() {
    if (!playing_) return;
    auto it = clips_.find(current_);
    if (it == clips_.end()) {
        playing_ = false;
        return;
    }
    const AnimationClip& clip = it->second;
    Engine* e = Engine::current();
    time_ += e ? static_cast<float>(e->time().delta()) : 0.f;
    const float len = clip.length();
    // A looping clip of zero length takes the other branch and ends on this frame, which also
    // keeps fmod from dividing by zero.
    if (clip.loop && len > 0) {
        time_ = std::fmod(time_, len);
    } else if (time_ >= len) {
        // The clip ends on its last key exactly, whatever the frame length.
        time_ = len;
        playing_ = false;
    }
    apply(clip, time_);
}

}  // namespace eng
