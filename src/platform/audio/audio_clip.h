// A sound: mono float samples at a fixed rate. Clips made by code are rendered on
// first use, so runs that never hear them (tests, headless scripts) never pay for
// the synthesis; the length is known without rendering.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
  public:
    // Fills `out` (sized to the clip's frames, all zero) with the samples.
    using Renderer = std::function<void(std::vector<float>& out, int sample_rate)>;

    // A clip of `seconds` rendered by `render` when its samples are first asked for.
    AudioClip(std::string name, double seconds, Renderer render, int sample_rate = 44100);
    // A clip of the given samples.
    AudioClip(std::string name, std::vector<float> samples, int sample_rate = 44100);

    const std::string& name() const { return name_; }
    int sample_rate() const { return rate_; }
    size_t frames() const { return frames_; }
    double seconds() const { return static_cast<double>(frames_) / rate_; }
    // The samples, rendered now if not yet (main thread only).
    const std::vector<float>& samples() const;
    // Whether the samples exist already.
    bool rendered() const { return rendered_; }

  private:
    std::string name_;
    int rate_;
    size_t frames_;
    mutable Renderer render_;
    mutable std::vector<float> samples_;
    mutable bool rendered_ = false;
};

// Shared, read-only clips: sources and backends hold them.
using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace eng
