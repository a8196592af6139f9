// Small synthesis kit for clips made by code: notes of a few instruments written
// into a buffer (wrapping past the end, so a loop's tails sound at its start),
// noise, filters and envelopes. Sample values are floats around ±1.
#pragma once

#include <cstdint>
#include <vector>

namespace eng::synth {

// Frequency of a MIDI note number (69 = A4 = 440 Hz), fractional notes allowed.
float midi_hz(float note);

// A cheap, repeatable noise source.
class Noise {
  public:
    explicit Noise(uint32_t seed = 1) : state_(seed ? seed : 1) {}
    // White noise in [-1, 1].
    float white();
    // Reddish noise (white through a leaky integrator), roughly ±1.
    float brown();
    // Uniform in [0, 1).
    float uniform();

  private:
    uint32_t state_;
    float brown_ = 0;
};

// A two-pole filter (RBJ biquad).
class Biquad {
  public:
    void lowpass(float hz, float q, int rate);
    void highpass(float hz, float q, int rate);
    // Band-pass with 0 dB peak gain.
    void bandpass(float hz, float q, int rate);
    float process(float x);

  private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack-decay-sustain-release level at time t of a note held for `held` seconds.
float adsr(float t, float held, float attack, float decay, float sustain, float release);

// Where and how loud a note goes into a buffer.
struct Note {
    double start = 0;  // seconds
    float hz = 440;
    float length = 0.5f;  // seconds held
    float gain = 0.5f;
};

// Adds a sample at `index`, wrapping past the end when `wrap` is set (else dropped).
void add_at(std::vector<float>& buf, long index, float v, bool wrap);

// A plucked string (Karplus-Strong): santoor, sitar-like plucks, the tanpura.
// `decay` close to 1 rings longer; `brightness` 0..1 sets the initial brilliance.
void pluck(std::vector<float>& buf, int rate, const Note& n, float decay, float brightness,
           bool wrap, uint32_t seed = 7);
// A breathy flute with delayed vibrato.
void flute(std::vector<float>& buf, int rate, const Note& n, bool wrap, uint32_t seed = 11);
// A struck bell (two-operator FM with an inharmonic ratio); rings ~`length` seconds.
void bell(std::vector<float>& buf, int rate, const Note& n, bool wrap, float ratio = 1.4f);
// A drum stroke whose pitch falls from `n.hz` to `end_hz` (tabla, dholak), with a noise click.
void drum(std::vector<float>& buf, int rate, const Note& n, float end_hz, float click, bool wrap,
          uint32_t seed = 3);
// A soft pad: a few detuned sines with a slow swell.
void pad(std::vector<float>& buf, int rate, const Note& n, bool wrap);

// One part of a voiced cry: a consonant noise, then a vowel sung on a pitch glide.
struct Syllable {
    char consonant = 0;  // 'k', 'p', 'c' (ch), 'b' (bh) or 0
    char vowel = 'a';    // 'a', 'e', 'i', 'o', 'u'
    char glide_to = 0;   // a second vowel reached at the end ('i' in "ai"), or 0
    float seconds = 0.2f;
    float hz_from = 200, hz_to = 200;
    float gain = 0.6f;
};
// A shouted voice (pulse source through three formant filters), from `start` seconds.
void voice(std::vector<float>& buf, int rate, double start, const std::vector<Syllable>& syllables,
           bool wrap, uint32_t seed = 5);

// Crossfades the last `seconds` of a buffer rendered longer than its loop into its
// start and drops them, so the loop joins without a click.
void close_loop(std::vector<float>& buf, int rate, float seconds);
// Scales so the loudest sample is `peak`.
void normalize(std::vector<float>& buf, float peak);
// Scales to an average loudness (RMS), then rounds off peaks above `ceiling` smoothly,
// so loops with sharp drum strokes sound as loud as softer ones.
void level(std::vector<float>& buf, float rms, float ceiling);
// Short fades at both ends, against clicks in one-shot sounds.
void fade_ends(std::vector<float>& buf, int rate, float in_seconds, float out_seconds);

}  // namespace eng::synth
