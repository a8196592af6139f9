/*
 * Tracks the sources that hold a voice and keeps the backend in step with them. A source is listed
 * in playing_ while its system_ and voice_ are set; start(), stop() and frame_end() change all
 * three together.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"

namespace eng {

AudioSystem* audio_system() {
    Engine* e = Engine::current();
    return e ? e->system<AudioSystem>() : nullptr;
}

// Expects a source without a voice, which AudioSource::play() ensures by stopping first; otherwise
// the source would be listed twice.
void AudioSystem::start(AudioSource& s) {
    float g = s.effective_gain();
    VoiceId v = backend_.play(s.clip, g, s.loop);
    if (!v) return;
    s.system_ = this;
    s.voice_ = v;
    s.pushed_gain_ = g;
    playing_.push_back(&s);
}

void AudioSystem::stop(AudioSource& s) {
    if (s.system_ != this) return;
    backend_.stop(s.voice_);
    s.voice_ = 0;
    s.system_ = nullptr;
    std::erase(playing_, &s);
}

bool AudioSystem::playing(const AudioSource& s) const {
    return s.system_ == this && backend_.playing(s.voice_);
}

void AudioSystem::frame_end(Engine& e) {
    // The frame's sound has played: voices that ran out end now, not a frame later.
    backend_.update(e.time().real_delta());
    // Erasing moves the next source into slot i, so i advances only when the entry stays.
    for (size_t i = 0; i < playing_.size();) {
        AudioSource& s = *playing_[i];
        if (!backend_.playing(s.voice_)) {
            s.voice_ = 0;
            s.system_ = nullptr;
            playing_.erase(playing_.begin() + static_cast<long>(i));
            continue;
        }
        float g = s.effective_gain();
        // Gains that have not changed are not sent again.
        if (std::fabs(g - s.pushed_gain_) > 1e-6f) {
            backend_.set_gain(s.voice_, g);
            s.pushed_gain_ = g;
        }
        ++i;
    }
}

}  // namespace eng
