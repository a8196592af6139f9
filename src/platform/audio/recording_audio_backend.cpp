/*
 * Simulates playback without sound: play() adds a voice, update() moves its position along and
 * ends it at the clip's length, and each play, gain change and stop that takes effect is logged
 * through record(). Voices and events are stored separately, so trimming one leaves the other
 * alone.
 */
#include "platform/audio/recording_audio_backend.h"

#include <algorithm>

namespace eng {

void RecordingAudioBackend::record(Event e) {
    // At 4096 events the oldest 2048 go in one block, so the costly shift of the rest does not
    // happen at each new event.
    if (events_.size() >= kEventLimit)
        events_.erase(events_.begin(), events_.begin() + kEventLimit / 2);
    events_.push_back(std::move(e));
}

RecordingAudioBackend::Voice* RecordingAudioBackend::find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

// The pointer leads into voices_, so a later play() or update() may leave it dangling.
const RecordingAudioBackend::Voice* RecordingAudioBackend::voice(VoiceId id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

VoiceId RecordingAudioBackend::play(const ClipRef& clip, float gain, bool loop) {
    if (!clip) return 0;
    Voice v;
    v.id = next_++;
    v.clip = clip;
    v.gain = gain;
    v.loop = loop;
    voices_.push_back(v);
    record({Event::Kind::Play, v.id, clip->name(), gain, loop});
    return v.id;
}

void RecordingAudioBackend::set_gain(VoiceId id, float gain) {
    // Ended and unknown voices are ignored and leave no event.
    if (Voice* v = find(id); v && v->playing) {
        v->gain = gain;
        record({Event::Kind::Gain, id, v->clip->name(), gain, v->loop});
    }
}

void RecordingAudioBackend::stop(VoiceId id) {
    if (Voice* v = find(id); v && v->playing) {
        v->playing = false;
        record({Event::Kind::Stop, id, v->clip->name(), v->gain, v->loop});
    }
}

bool RecordingAudioBackend::playing(VoiceId id) const {
    const Voice* v = voice(id);
    // An id that update() has forgotten answers false, the same as one that ended.
    return v && v->playing;
}

void RecordingAudioBackend::update(double real_dt) {
    for (auto& v : voices_) {
        if (!v.playing) continue;
        v.position += real_dt;
        // A natural end logs no Stop event; only stop() does. A looping voice's position keeps
        // growing past the clip's length.
        if (!v.loop && v.position >= v.clip->seconds()) v.playing = false;
    }
    // Ended voices are forgotten once nothing can ask about them any more.
    if (voices_.size() > 256) std::erase_if(voices_, [](const Voice& v) { return !v.playing; });
}

std::vector<const RecordingAudioBackend::Voice*> RecordingAudioBackend::playing_voices() const {
    std::vector<const Voice*> out;
    for (auto& v : voices_)
        if (v.playing) out.push_back(&v);
    return out;
}

float RecordingAudioBackend::audible_gain(std::string_view name) const {
    float g = 0;
    for (auto& v : voices_)
        if (v.playing && v.clip->name() == name) g = std::max(g, v.gain);
    return g;
}

int RecordingAudioBackend::plays_of(std::string_view name) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [name](const Event& e) {
        return e.kind == Event::Kind::Play && e.clip == name;
    }));
}

}  // namespace eng
