/*
 * Starts and stops a source's voice through the audio system and works out the gain it should
 * have.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"

namespace eng {

// The system keeps a raw pointer to a playing source, so the source must leave its list before the
// memory goes.
AudioSource::~AudioSource() {
    stop();
}

void AudioSource::play() {
    stop();
    if (!clip) return;
    if (AudioSystem* sys = audio_system()) sys->start(*this);
}

void AudioSource::stop() {
    if (system_) system_->stop(*this);
}

bool AudioSource::is_playing() const {
    return system_ && system_->playing(*this);
}

float AudioSource::effective_gain() const {
    float g = std::clamp(volume, 0.0f, 1.0f);
    return ignore_listener_volume ? g : g * listener_volume();
}

void AudioSource::on_enabled() {
    if (play_on_enabled) play();
}

void AudioSource::on_disabled() {
    stop();
}

}  // namespace eng
