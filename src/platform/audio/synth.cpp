/*
 * Synthesises notes, drums and sung syllables as samples and finishes the resulting buffers. The
 * instruments turn a start time into a sample index and mix into the buffer through add_at(), so
 * sounds add up. Noise and Biquad carry state from sample to sample; instruments that use them
 * make their own, so the same arguments give the same sound. close_loop(), normalize(), level()
 * and fade_ends() rework a whole buffer and belong after the mixing.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {

namespace {
constexpr float kTau = 6.28318530718f;
constexpr float kPi = 3.14159265359f;
}  // namespace

float midi_hz(float note) {
    // Note 69 is 440 Hz and 12 steps double the frequency: 81 gives 880, 57 gives 220.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

float Noise::uniform() {
    // xorshift32: fast and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to 16777215/16777216 and
    // never reaches 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

float Noise::white() {
    return uniform() * 2 - 1;
}

float Noise::brown() {
    // A leaky sum of white noise: 0.985 pulls it back toward 0 so it cannot drift off. In theory
    // it could approach 0.06 / 0.015 = 4, or 12 after scaling, hence the clamp.
    brown_ = brown_ * 0.985f + white() * 0.06f;
    return std::clamp(brown_ * 3.0f, -1.0f, 1.0f);
}

// RBJ cookbook coefficients, normalised by a0.
void Biquad::lowpass(float hz, float q, int rate) {
    // The cutoff is held to 45% of the rate, 19845 Hz at 44100, which keeps w below pi; beyond
    // that the sine turns negative and the filter becomes unstable.
    float w = kTau * std::min(hz, rate * 0.45f) / rate, a = std::sin(w) / (2 * q), c = std::cos(w);
    float a0 = 1 + a;
    b0_ = (1 - c) / 2 / a0;
    b1_ = (1 - c) / a0;
    b2_ = b0_;
    a1_ = -2 * c / a0;
    a2_ = (1 - a) / a0;
}

void Biquad::highpass(float hz, float q, int rate) {
    float w = kTau * std::min(hz, rate * 0.45f) / rate, a = std::sin(w) / (2 * q), c = std::cos(w);
    float a0 = 1 + a;
    b0_ = (1 + c) / 2 / a0;
    b1_ = -(1 + c) / a0;
    b2_ = b0_;
    a1_ = -2 * c / a0;
    a2_ = (1 - a) / a0;
}

void Biquad::bandpass(float hz, float q, int rate) {
    float w = kTau * std::min(hz, rate * 0.45f) / rate, a = std::sin(w) / (2 * q), c = std::cos(w);
    float a0 = 1 + a;
    b0_ = a / a0;
    b1_ = 0;
    b2_ = -a / a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - a) / a0;
}

// Keeps the last two inputs and outputs. The coefficient setters leave this history alone, which
// lets voice() retune a filter in the middle of a sound.
float Biquad::process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

float adsr(float t, float held, float attack, float decay, float sustain, float release) {
    if (t < 0) return 0;
    auto level_at = [&](float u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < held) return level_at(t);
    // Release starts from the level reached when the note ended, not from sustain: with attack
    // 0.07 and held 0.035 it falls from 0.5, so a short note does not jump. The fall is squared,
    // leaving a quarter at half time. release divides, so it must be above 0.
    float end = level_at(held);
    float r = (t - held) / release;
    return r >= 1 ? 0 : end * (1 - r) * (1 - r);
}

void add_at(std::vector<float>& buf, long index, float v, bool wrap) {
    long n = static_cast<long>(buf.size());
    if (n == 0) return;
    if (index >= 0 && index < n) {
        buf[static_cast<size_t>(index)] += v;
    } else if (wrap) {
        // % keeps the sign of the index: with 100 samples, 105 becomes 5, while -3 stays -3 and
        // needs the added 100 to reach 97.
        long i = index % n;
        if (i < 0) i += n;
        buf[static_cast<size_t>(i)] += v;
    }
}

void pluck(std::vector<float>& buf, int rate, const Note& n, float decay, float brightness,
           bool wrap, uint32_t seed) {
    // Karplus-Strong string: a delay line about one period long, filled with noise, circulates and
    // is heard as the tone. The length is in whole samples, so 44100 / 440 = 100.2 becomes 100.
    int period = std::max(2, static_cast<int>(std::lround(rate / n.hz)));
    std::vector<float> line(static_cast<size_t>(period));
    Noise noise(seed + static_cast<uint32_t>(n.hz * 16));
    float lp = 0, coef = 0.15f + 0.85f * std::clamp(brightness, 0.0f, 1.0f);
    for (auto& s : line) {
        lp += coef * (noise.white() - lp);
        s = lp;
    }
    long start = static_cast<long>(std::lround(n.start * rate));
    long total = static_cast<long>(n.length * rate);
    long fade = std::min<long>(total, rate / 20);
    size_t pos = 0;
    for (long i = 0; i < total; ++i) {
        size_t next = pos + 1 == line.size() ? 0 : pos + 1;
        float out = line[pos];
        // Averaging neighbours wears down high partials faster than low ones, so the tone mellows
        // as it rings; decay sets the loss on each pass.
        line[pos] = decay * 0.5f * (line[pos] + line[next]);
        pos = next;
        float env = i > total - fade ? static_cast<float>(total - i) / fade : 1.0f;
        // A gentle onset keeps the first cycle's noise from clicking.
        if (i < 40) env *= i / 40.0f;
        add_at(buf, start + i, out * n.gain * env, wrap);
    }
}

void flute(std::vector<float>& buf, int rate, const Note& n, bool wrap, uint32_t seed) {
    const float release = 0.12f;
    long start = static_cast<long>(std::lround(n.start * rate));
    long total = static_cast<long>((n.length + release) * rate);
    Noise noise(seed);
    Biquad breath;
    breath.bandpass(n.hz * 2, 2.0f, rate);
    double phase = 0;
    for (long i = 0; i < total; ++i) {
        float t = static_cast<float>(i) / rate;
        // Vibrato waits 0.18 s, then grows until 0.48 s to 0.6% either way.
        float vib_depth = 0.006f * std::clamp((t - 0.18f) / 0.3f, 0.0f, 1.0f);
        float f = n.hz * (1 + vib_depth * std::sin(kTau * 5.2f * t));
        // Phase is summed step by step because f changes; computing it from f * t would distort
        // the pitch.
        phase += f / rate;
        if (phase > 1) phase -= 1;
        float p = kTau * static_cast<float>(phase);
        float tone = std::sin(p) + 0.18f * std::sin(2 * p) + 0.06f * std::sin(3 * p);
        float env = adsr(t, n.length, 0.07f, 0.12f, 0.82f, release);
        float air = breath.process(noise.white()) * (0.5f + 0.8f * std::exp(-t * 12));
        add_at(buf, start + i, (tone * 0.8f + air * 0.35f) * env * n.gain, wrap);
    }
}

void bell(std::vector<float>& buf, int rate, const Note& n, bool wrap, float ratio) {
    long start = static_cast<long>(std::lround(n.start * rate));
    long total = static_cast<long>(n.length * rate);
    for (long i = 0; i < total; ++i) {
        float t = static_cast<float>(i) / rate;
        // Frequency modulation: the depth falls from 2.2 to about 0.11 after half a second, so the
        // strike is rich in partials and the ring nearly pure.
        float index = 2.2f * std::exp(-t * 6);
        float mod = std::sin(kTau * n.hz * ratio * t) * index;
        float amp = std::exp(-t * 4.5f / n.length) * std::min(1.0f, t * 400);
        float fade = std::min(1.0f, (n.length - t) * 30);
        add_at(buf, start + i, std::sin(kTau * n.hz * t + mod) * amp * fade * n.gain, wrap);
    }
}

void drum(std::vector<float>& buf, int rate, const Note& n, float end_hz, float click, bool wrap,
          uint32_t seed) {
    long start = static_cast<long>(std::lround(n.start * rate));
    long total = static_cast<long>(n.length * rate);
    Noise noise(seed);
    Biquad hp;
    hp.highpass(1800, 0.7f, rate);
    double phase = 0;
    for (long i = 0; i < total; ++i) {
        float t = static_cast<float>(i) / rate;
        // The pitch drops fast from n.hz to end_hz; after 0.1 s about 6% of the gap is left.
        float f = end_hz + (n.hz - end_hz) * std::exp(-t * 28);
        phase += f / rate;
        float body = std::sin(kTau * static_cast<float>(phase)) * std::exp(-t * 5.5f / n.length);
        float tick = hp.process(noise.white()) * std::exp(-t * 260) * click;
        float fade = std::min(1.0f, (n.length - t) * 40);
        add_at(buf, start + i, (body + tick) * fade * n.gain * std::min(1.0f, t * 2000), wrap);
    }
}

void pad(std::vector<float>& buf, int rate, const Note& n, bool wrap) {
    const float release = 0.6f;
    long start = static_cast<long>(std::lround(n.start * rate));
    long total = static_cast<long>((n.length + release) * rate);
    // The outer two voices beat against each other, at 440 Hz about 2.7 times a second, which
    // keeps the pad moving.
    const float detune[3] = {0.997f, 1.0f, 1.0031f};
    for (long i = 0; i < total; ++i) {
        float t = static_cast<float>(i) / rate;
        float s = 0;
        for (float d : detune) s += std::sin(kTau * n.hz * d * t);
        s += 0.4f * std::sin(kTau * n.hz * 0.5f * t);
        float env = adsr(t, n.length, std::min(0.6f, n.length * 0.4f), 0.3f, 0.75f, release);
        add_at(buf, start + i, s * 0.25f * env * n.gain, wrap);
    }
}

namespace {

struct Formants {
    float f1, f2, f3;
};

Formants vowel_formants(char v) {
    switch (v) {
        case 'e':
            return {500, 1850, 2500};
        case 'i':
            return {300, 2250, 2950};
        case 'o':
            return {560, 900, 2450};
        case 'u':
            return {330, 850, 2250};
        default:
            return {760, 1200, 2550};  // 'a', open and shouted
    }
}

}  // namespace

void voice(std::vector<float>& buf, int rate, double start, const std::vector<Syllable>& syllables,
           bool wrap, uint32_t seed) {
    // Source and filter: a sawtooth runs through three parallel band-passes that act as the
    // resonances of a mouth. Syllables follow back to back at cursor, while phase and filter
    // history carry over from one to the next.
    Noise noise(seed);
    Biquad f1, f2, f3, burst, warm;
    warm.lowpass(3800, 0.7f, rate);
    double phase = 0;
    long cursor = static_cast<long>(std::lround(start * rate));
    for (const Syllable& s : syllables) {
        // Consonant: a short noise burst shaped like the sound of its letter.
        struct Consonant {
            char letter;
            int ms;
            float gain;
            char filter;  // 'h' high-pass, 'l' low-pass, 'b' band-pass
            float hz, q;
        };
        static const Consonant consonants[] = {{'k', 30, 0.5f, 'h', 1600, 0.8f},
                                               {'p', 18, 0.4f, 'l', 900, 0.8f},
                                               {'c', 75, 0.35f, 'b', 3400, 1.4f},
                                               {'b', 35, 0.3f, 'l', 400, 0.8f}};
        long cons = 0;
        float cons_gain = 0;
        for (const Consonant& c : consonants) {
            if (c.letter != s.consonant) continue;
            // 30 ms at 44100 is 1323 samples. A letter outside the table leaves cons at 0, so the
            // syllable begins with its vowel.
            cons = rate * c.ms / 1000;
            cons_gain = c.gain;
            if (c.filter == 'h')
                burst.highpass(c.hz, c.q, rate);
            else if (c.filter == 'l')
                burst.lowpass(c.hz, c.q, rate);
            else
                burst.bandpass(c.hz, c.q, rate);
        }
        for (long i = 0; i < cons; ++i) {
            float env = std::sin(kPi * static_cast<float>(i) / cons);
            add_at(buf, cursor + i, burst.process(noise.white()) * env * cons_gain * s.gain, wrap);
        }
        cursor += cons;
        // Vowel on a pitch glide, formants moving toward the glide vowel.
        long len = static_cast<long>(s.seconds * rate);
        Formants a = vowel_formants(s.vowel), b = vowel_formants(s.glide_to ? s.glide_to : s.vowel);
        for (long i = 0; i < len; ++i) {
            float u = static_cast<float>(i) / std::max(1L, len);
            // Retuning costs sines and cosines, so it happens every 64 samples, about 1.5 ms at
            // 44100; i = 0 is included, so the filters are set before the vowel's first sample.
            if (i % 64 == 0) {
                // The vowel shifts between 35% and 85% of its length: from 'a' to 'i' at u = 0.6,
                // g is 0.5 and the first formant 530 Hz.
                float g = s.glide_to ? std::clamp((u - 0.35f) / 0.5f, 0.0f, 1.0f) : 0.0f;
                f1.bandpass(a.f1 + (b.f1 - a.f1) * g, 5, rate);
                f2.bandpass(a.f2 + (b.f2 - a.f2) * g, 7, rate);
                f3.bandpass(a.f3 + (b.f3 - a.f3) * g, 8, rate);
            }
            float t = static_cast<float>(i) / rate;
            float hz = s.hz_from + (s.hz_to - s.hz_from) * u;
            hz *= 1 + 0.012f * std::sin(kTau * 6.0f * t) + 0.004f * noise.white();
            phase += hz / rate;
            if (phase >= 1) phase -= 1;
            // A glottal-like pulse: a sawtooth with a little breath.
            float src = static_cast<float>(1 - 2 * phase) + 0.08f * noise.white();
            float out = f1.process(src) * 1.0f + f2.process(src) * 0.7f + f3.process(src) * 0.35f;
            float env = std::min(1.0f, t * 60) * std::min(1.0f, (s.seconds - t) * 25);
            add_at(buf, cursor + i, warm.process(out) * env * s.gain * 2.2f, wrap);
        }
        cursor += len;
    }
}

void close_loop(std::vector<float>& buf, int rate, float seconds) {
    // Blends the tail into the head and cuts it off. The new first sample is the old buf[len],
    // which followed the new last one, so the repeat has no seam. The buffer gets n samples
    // shorter, and AudioClip::samples() pads a short result with silence, so a loop has to be
    // rendered longer than its clip beforehand.
    size_t n = std::min(buf.size() / 2, static_cast<size_t>(seconds * rate));
    size_t len = buf.size() - n;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / n;
        buf[i] = buf[i] * std::sqrt(t) + buf[len + i] * std::sqrt(1 - t);
    }
    buf.resize(len);
}

void normalize(std::vector<float>& buf, float peak) {
    float m = 0;
    for (float s : buf) m = std::max(m, std::fabs(s));
    if (m < 1e-9f) return;
    float k = peak / m;
    for (float& s : buf) s *= k;
}

void level(std::vector<float>& buf, float rms, float ceiling) {
    double sum = 0;
    for (float s : buf) sum += static_cast<double>(s) * s;
    if (buf.empty() || sum <= 0) return;
    float k = rms / static_cast<float>(std::sqrt(sum / buf.size()));
    const float knee = ceiling * 0.8f;
    for (float& s : buf) {
        float v = s * k, a = std::fabs(v);
        // Below the knee samples scale plainly; above it tanh bends them toward the ceiling. With
        // ceiling 1, 1.2 becomes 0.8 + 0.2 * tanh(2), about 0.99.
        if (a > knee)
            v = std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)),
                              v);
        s = v;
    }
}

void fade_ends(std::vector<float>& buf, int rate, float in_seconds, float out_seconds) {
    size_t a = std::min(buf.size(), static_cast<size_t>(in_seconds * rate));
    size_t b = std::min(buf.size(), static_cast<size_t>(out_seconds * rate));
    // The outermost samples are scaled to exactly 0. On a buffer shorter than both fades together
    // they overlap and multiply; a fade of no samples skips its loop.
    for (size_t i = 0; i < a; ++i) buf[i] *= static_cast<float>(i) / a;
    for (size_t i = 0; i < b; ++i) buf[buf.size() - 1 - i] *= static_cast<float>(i) / b;
}

}  // namespace eng::synth
