// A backend that plays nothing and remembers everything: which clips started, at
// what gain, looping or not, and what each voice is at now. Tests assert on it;
// headless runs use it so they never open a sound device. Time passes through
// update(): a clip played once ends when its length has gone by.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace eng {

class RecordingAudioBackend : public AudioBackend {
  public:
    // One voice as the backend sees it.
    struct Voice {
        VoiceId id = 0;
        ClipRef clip;
        float gain = 0;
        bool loop = false;
        double position = 0;  // seconds played
        bool playing = true;
    };
    // What was asked of the backend, in order.
    struct Event {
        enum class Kind { Play, Gain, Stop } kind;
        VoiceId voice;
        std::string clip;
        float gain;
        bool loop;
    };

    VoiceId play(const ClipRef& clip, float gain, bool loop) override;
    void set_gain(VoiceId voice, float gain) override;
    void stop(VoiceId voice) override;
    bool playing(VoiceId voice) const override;
    void update(double real_dt) override;

    // The voice, or nullptr for an unknown id.
    const Voice* voice(VoiceId id) const;
    // Voices playing now, oldest first.
    std::vector<const Voice*> playing_voices() const;
    // Loudest gain at which a clip of that name plays now (0: not heard).
    float audible_gain(std::string_view clip_name) const;
    // The most recent events (at most kEventLimit).
    const std::vector<Event>& events() const { return events_; }
    // Number of Play events for clips of that name since the last clear.
    int plays_of(std::string_view clip_name) const;
    void clear_events() { events_.clear(); }

    // Long headless runs keep only this many events.
    static constexpr size_t kEventLimit = 4096;

  private:
    Voice* find(VoiceId id);
    void record(Event e);

    std::vector<Voice> voices_;
    std::vector<Event> events_;
    VoiceId next_ = 1;
};

}  // namespace eng
