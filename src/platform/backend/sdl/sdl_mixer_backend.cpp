/*
 * Plays clips on SDL_mixer channels. open() tries the current driver, then the dummy one, and
 * records the rate and channel count that chunk_for() converts each clip to on its first play.
 * play() returns an id made of channel and use count, which channel_of() checks for the other
 * voice calls, so a stale id does nothing. close() halts the voices before it frees the sample
 * data they read.
 */
#include "platform/backend/sdl/sdl_mixer_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// A voice id carries its channel and that channel's use count, so an id of a voice
// that ended and whose channel was reused does not touch the new voice.
VoiceId make_voice(int channel, uint32_t generation) {
    // The + 1 keeps the id non-zero even for channel 0, as 0 means no voice. Channel 3 on its
    // second use gives (2 << 8) | 4 = 516.
    return (static_cast<VoiceId>(generation) << 8) | static_cast<VoiceId>(channel + 1);
}
}  // namespace

SdlMixerBackend::~SdlMixerBackend() {
    close();
}

bool SdlMixerBackend::open_with_current_driver(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        *error = Mix_GetError();
        // Shuts the subsystem down again so that the second attempt in open() initialises it
        // afresh and picks up the changed driver variable.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sdl_audio_ = true;
    return true;
}

bool SdlMixerBackend::open(std::string* error) {
    if (open_) return true;
    std::string first;
    if (!open_with_current_driver(&first)) {
        // No device here: the dummy driver plays into nothing, in time.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string second;
        if (!open_with_current_driver(&second)) {
            if (error)
                *error = "no sound device (" + first + ") and no dummy driver (" + second + ")";
            return false;
        }
    }
    uint16_t format = 0;
    // The device may differ from the rate and channels asked for, so conversion relies on the
    // values read back here.
    Mix_QuerySpec(&rate_, &format, &channels_);
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

void SdlMixerBackend::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_)
        if (c->chunk) Mix_FreeChunk(c->chunk);
    chunks_.clear();
    Mix_CloseAudio();
    if (sdl_audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdl_audio_ = false;
    open_ = false;
}

Mix_Chunk* SdlMixerBackend::chunk_for(const ClipRef& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second->chunk;
    auto c = std::make_unique<Converted>();
    // Holding the clip also keeps its address from being reused by another clip, which matters
    // because that address is the map key.
    c->clip = clip;
    const std::vector<float>& src = clip->samples();
    // Linear resampling to the device rate; the clips are smooth enough for it.
    double step = static_cast<double>(clip->sample_rate()) / rate_;
    // Counts the output frames whose position stays within the source: 100 samples at 22050 Hz on
    // a 44100 Hz device give step 0.5 and floor(99 / 0.5) + 1 = 199 frames, the last exactly on
    // sample 99.
    size_t frames = src.empty() ? 0 : static_cast<size_t>(std::floor((src.size() - 1) / step)) + 1;
    c->pcm.resize(frames * static_cast<size_t>(channels_));
    for (size_t i = 0; i < frames; ++i) {
        double pos = i * step;
        size_t a = static_cast<size_t>(pos);
        size_t b = std::min(a + 1, src.size() - 1);
        float t = static_cast<float>(pos - a);
        float v = std::clamp(src[a] + (src[b] - src[a]) * t, -1.0f, 1.0f);
        auto s = static_cast<int16_t>(std::lround(v * 32767.0f));
        for (int ch = 0; ch < channels_; ++ch) c->pcm[i * channels_ + ch] = s;
    }
    // The chunk points into pcm without copying it; moving the unique_ptr into the map leaves that
    // buffer where it is.
    c->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c->pcm.data()),
                                 static_cast<Uint32>(c->pcm.size() * sizeof(int16_t)));
    Mix_Chunk* out = c->chunk;
    chunks_[clip.get()] = std::move(c);
    return out;
}

VoiceId SdlMixerBackend::play(const ClipRef& clip, float gain, bool loop) {
    if (!open_ || !clip || clip->frames() == 0) return 0;
    Mix_Chunk* chunk = chunk_for(clip);
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: this sound is dropped
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    return make_voice(ch, ++generation_[static_cast<size_t>(ch)]);
}

int SdlMixerBackend::channel_of(VoiceId v) const {
    if (!open_ || v == 0) return -1;
    int ch = static_cast<int>(v & 0xff) - 1;
    if (ch < 0 || ch >= kChannels) return -1;
    // After channel 3 starts its third sound its count is 3, so the old id 516, carrying 2, is
    // refused here.
    if (generation_[static_cast<size_t>(ch)] != static_cast<uint32_t>(v >> 8)) return -1;
    return ch;
}

void SdlMixerBackend::set_gain(VoiceId v, float gain) {
    int ch = channel_of(v);
    if (ch >= 0)
        Mix_Volume(ch,
                   static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::stop(VoiceId v) {
    int ch = channel_of(v);
    if (ch >= 0 && Mix_Playing(ch)) Mix_HaltChannel(ch);
}

bool SdlMixerBackend::playing(VoiceId v) const {
    int ch = channel_of(v);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace eng
