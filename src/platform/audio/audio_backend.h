// What plays the sound: the SDL_mixer device in a real run, the recording backend in
// tests and headless runs. Voices are one clip playing on one channel; the audio
// system starts them for sources and keeps their gain in step.
#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace eng {

// A playing clip; 0 is no voice.
using VoiceId = uint64_t;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts `clip` from its beginning at `gain` (0..1), looping or once; 0 when it cannot play.
    virtual VoiceId play(const ClipRef& clip, float gain, bool loop) = 0;
    // Changes a voice's gain (0..1) while it plays.
    virtual void set_gain(VoiceId voice, float gain) = 0;
    // Stops a voice (no effect once it has ended).
    virtual void stop(VoiceId voice) = 0;
    // Whether the voice still plays (a clip played once ends by itself).
    virtual bool playing(VoiceId voice) const = 0;
    // Once per frame: `real_dt` seconds of sound went by.
    virtual void update(double /*real_dt*/) {}
};

}  // namespace eng
