// Real sound through SDL_mixer: each voice is a mixer channel, each clip a chunk
// converted once to the device's rate and channel count. When no sound device
// opens (no sound card, no server), SDL's dummy driver is opened instead, so the
// game runs the same, silently.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace eng {

class SdlMixerBackend : public AudioBackend {
  public:
    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // Opens the sound device, or the dummy driver when none opens; false (and why)
    // only when neither does.
    bool open(std::string* error);
    // Stops every voice and closes the device; safe to call twice.
    void close();
    bool is_open() const { return open_; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& driver() const { return driver_; }
    // Whether the dummy driver stands in for a missing device.
    bool silent() const { return driver_ == "dummy"; }

    VoiceId play(const ClipRef& clip, float gain, bool loop) override;
    void set_gain(VoiceId voice, float gain) override;
    void stop(VoiceId voice) override;
    bool playing(VoiceId voice) const override;

    // Mixer channels, and so voices that can sound at once.
    static constexpr int kChannels = 48;

  private:
    struct Converted {
        ClipRef clip;              // kept alive while the chunk points into pcm
        std::vector<int16_t> pcm;  // interleaved, device rate
        Mix_Chunk* chunk = nullptr;
    };
    bool open_with_current_driver(std::string* error);
    Mix_Chunk* chunk_for(const ClipRef& clip);
    int channel_of(VoiceId v) const;

    bool open_ = false;
    bool sdl_audio_ = false;
    std::string driver_;
    int rate_ = 44100, channels_ = 2;
    std::map<const AudioClip*, std::unique_ptr<Converted>> chunks_;
    std::vector<uint32_t> generation_ = std::vector<uint32_t>(kChannels, 0);
};

}  // namespace eng
