// A sound emitter on an object: a clip, a volume and whether it loops. Playing asks
// the engine's audio system for a voice; the volume heard is `volume` times the
// listener volume, unless the source ignores the listener. Changing `volume` or the
// listener volume reaches a playing voice at the end of the frame. A source whose
// object is deactivated or destroyed stops, as does one whose object is unloaded
// with its scene; sources on objects kept across loads play on.
#pragma once

#include "platform/audio/audio_backend.h"
#include "platform/core/component.h"

namespace eng {

class AudioSystem;

class AudioSource : public Component {
  public:
    ClipRef clip;                         // what play() plays (nothing when null)
    float volume = 1;                     // 0..1
    bool loop = false;                    // start again at the end
    bool play_on_enabled = false;         // starts by itself whenever it becomes active
    bool ignore_listener_volume = false;  // true: the listener volume does not scale it

    ~AudioSource() override;
    // Starts the clip from its beginning (restarts it when playing).
    void play();
    // Stops it; silent until played again.
    void stop();
    // Whether a voice plays now (a clip played once ends by itself).
    bool is_playing() const;
    // The gain the voice should have now: volume, times the listener's unless ignored.
    float effective_gain() const;
    // The voice playing this source (0: none); for the audio system and tests.
    VoiceId voice() const { return voice_; }

    void on_enabled() override;
    void on_disabled() override;

  private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;  // the system the voice belongs to
    VoiceId voice_ = 0;
    float pushed_gain_ = -1;  // gain last sent to the backend
};

}  // namespace eng
