// Key-framed clips that animate an object's local scale (and position, where a
// key gives one): the pop of a reward, the bounce of a button. Values are
// interpolated linearly between keys on scaled time; a clip that does not loop
// stops on its last key's values exactly.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

// One key of a clip: where the object is at `time` seconds into the clip.
struct AnimationKey {
    float time = 0;             // seconds from the clip's start, ascending
    Vec3 scale{1, 1, 1};        // local scale at this key
    bool has_position = false;  // whether this key also places the object
    Vec3 position;              // local position at this key (if has_position)
};

// A sequence of keys played as one motion.
struct AnimationClip {
    std::vector<AnimationKey> keys;  // in ascending time
    bool loop = false;               // starts over at the end instead of stopping
    // The time of the last key (0 without keys).
    float length() const { return keys.empty() ? 0 : keys.back().time; }
};

// The scale and position of a clip at time `t` (clamped to the clip, or wrapped
// when it loops); position stays `base_position` where no key gives one.
struct AnimationPose {
    Vec3 scale{1, 1, 1};
    bool has_position = false;
    Vec3 position;
};
AnimationPose sample_clip(const AnimationClip& clip, float t);

class Animation : public Component {
  public:
    // Adds (or replaces) a clip under `name`.
    void add_clip(std::string name, AnimationClip clip);
    // Starts the clip from its beginning (also when it is already playing);
    // false when there is no clip of that name.
    bool play(std::string_view name);
    // Stops where it is (the object keeps its current pose).
    void stop();
    // Whether a clip is running.
    bool is_playing() const { return playing_; }
    // Name of the clip last played ("" before any).
    const std::string& current_clip() const { return current_; }
    // Seconds into the running clip.
    float clip_time() const { return time_; }

    // Advances the running clip on scaled time and poses the object.
    void on_frame() override;

  private:
    void apply(const AnimationClip& clip, float t);

    std::map<std::string, AnimationClip, std::less<>> clips_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace eng
