/*
 * Holds a sound's samples, either given ready-made or produced by a renderer the first time
 * samples() is called.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The frame count is fixed here without rendering: 0.5 s at 44100 gives 22050 frames, and a
// negative length gives 0.
AudioClip::AudioClip(std::string name, double seconds, Renderer render, int sample_rate)
    : name_(std::move(name)),
      rate_(sample_rate),
      frames_(static_cast<size_t>(std::llround(std::max(0.0, seconds) * sample_rate))),
      render_(std::move(render)) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sample_rate)
    : name_(std::move(name)),
      rate_(sample_rate),
      frames_(samples.size()),
      samples_(std::move(samples)),
      rendered_(true) {}

const std::vector<float>& AudioClip::samples() const {
    if (!rendered_) {
        samples_.assign(frames_, 0.0f);
        if (render_) render_(samples_, rate_);
        samples_.resize(frames_);  // a renderer may not change the length
        // Frees whatever the renderer captured; it is not needed again.
        render_ = nullptr;
        rendered_ = true;
    }
    return samples_;
}

}  // namespace eng
