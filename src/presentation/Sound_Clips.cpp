/*
 * Renders the game's music, ambience and effects from code. Melodies are note strings that sargam
 * parses and play_line turns into timed notes for a synth voice, while tabla and tanpura add
 * accompaniment. The accessors wrap their composing functions in clips through music, texture or
 * one_shot, which differ in how they finish the buffer. A clip or list is built on the first call
 * of its accessor, kept in a function-local static and shared by later calls. Layers are mixed
 * into one buffer, so their gains set the balance between them, and the overall level is applied
 * after the mix.
 */
#include "presentation/Sound_Clips.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/synth.h"

namespace syn = eng::synth;

namespace {

// The clip callbacks leave their int argument unused and render at this rate, which also turns
// seconds into sample counts, as for the crossfade tail in texture.
constexpr int kRate = 44100;

// A sung or played line in sargam: "S R G:2 P - D P' n,". Each token is a note of the
// scale (S r R g G m M P d D n N: lower case flat, M sharp) with ' for each octave up
// and , for each down, then :N for its length in steps (default 1); "-" is a rest.
struct Step {
    int semitones;  // from Sa; rests have none
    bool rest;
    // A float, since the number after the colon is read with std::stof; fractions of a step are
    // allowed.
    float steps;
};

// Reads a token in a fixed order: letter, octave marks, length. "n,:2" becomes 10 - 12 = -2
// semitones for 2 steps, and "-:2" a rest of 2 steps.
std::vector<Step> sargam(const std::string& line) {
    // A letter's position here is its distance from Sa in semitones (S is 0, P is 7, N is 11), so
    // the order must not change.
    static const std::string names = "SrRgGmMPdDnN";
    std::vector<Step> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Trailing spaces bring i to the end of the line; without this test the string's
        // terminator would be parsed as one more note.
        if (i >= line.size()) break;
        Step s{0, line[i] == '-', 1};
        if (!s.rest) s.semitones = static_cast<int>(names.find(line[i]));
        ++i;
        for (; i < line.size() && (line[i] == '\'' || line[i] == ','); ++i)
            s.semitones += line[i] == '\'' ? 12 : -12;
        if (i < line.size() && line[i] == ':') {
            size_t used = 0;
            // std::stof reports how many characters it used, and i then skips the colon and the
            // number. It throws when no number follows the colon.
            s.steps = std::stof(line.substr(i + 1), &used);
            i += 1 + used;
        }
        out.push_back(s);
    }
    return out;
}

// Rests count as well, so a melody that closes with "-:2" gets two silent steps before its loop
// starts over.
float total_steps(const std::vector<Step>& line) {
    float n = 0;
    for (auto& s : line) n += s.steps;
    return n;
}

// Plays a sargam line from `start` seconds: `play(note)` renders one note.
void play_line(const std::string& line, float sa_midi, double start, double step_seconds,
               const std::function<void(const syn::Note&)>& play, float gain) {
    // Time moves on for rests and notes alike; only notes reach `play`. The calls are made before
    // this function returns, so callers can pass lambdas that capture their locals by reference.
    double t = start;
    for (const Step& s : sargam(line)) {
        if (!s.rest)
            play({t, syn::midi_hz(sa_midi + s.semitones),
                  static_cast<float>(s.steps * step_seconds), gain});
        t += s.steps * step_seconds;
    }
}

// Tabla strokes of a theka, one per entry: bols spaced `steps_each` apart.
void tabla(std::vector<float>& buf, double start, double step_seconds,
           const std::vector<std::string>& bols, float steps_each, float sa_hz, float gain) {
    double t = start;
    for (const std::string& b : bols) {
        // A dash is silent but still takes its slot, which keeps the strokes after it in time.
        if (b == "-") {
            t += steps_each * step_seconds;
            continue;
        }
        // "dha" and "dhi" sound both drums at once, "ge" the bass alone, and the remaining bols
        // the treble alone.
        bool bass = b == "dha" || b == "dhi" || b == "ge";
        bool treble = b != "ge";
        if (bass) syn::drum(buf, kRate, {t, 95, 0.42f, gain * 0.9f}, 68, 0.05f, true, 21);
        if (treble) {
            // "na" and "dhi" ring longer than the others, and "ti" and "ka" are played softer,
            // which gives the pattern its accents.
            float len = b == "na" || b == "dhi" ? 0.32f : 0.14f;
            float g = b == "ti" || b == "ka" ? 0.45f : 0.7f;
            syn::drum(buf, kRate, {t, sa_hz * 2.02f, len, gain * g}, sa_hz * 2,
                      b == "ka" ? 0.7f : 0.35f, true, 23);
        }
        t += steps_each * step_seconds;
    }
}

// A player for play_line: each note a plucked string that rings `ring` seconds.
std::function<void(const syn::Note&)> plucked(std::vector<float>& buf, float ring, float decay,
                                              float brightness, bool wrap = true) {
    // The buffer is held by reference, so the returned player must not outlive it. The note is
    // copied in order to replace its length: a string rings for `ring` seconds however many steps
    // the melody gives it.
    return [&buf, ring, decay, brightness, wrap](const syn::Note& n) {
        syn::Note k = n;
        k.length = ring;
        syn::pluck(buf, kRate, k, decay, brightness, wrap);
    };
}

// The eight-beat theka the tracks play on.
const std::vector<std::string>& keherwa() {
    // Eight entries, so with one step per stroke a bar fills exactly 8 steps; the bar offsets in
    // the tracks count on that.
    static const std::vector<std::string> bols = {"dha", "ge", "na", "ti", "na", "ka", "dhi", "na"};
    return bols;
}

// The tanpura's cycle (Pa, Sa, Sa, low Sa) repeated over the loop.
void tanpura(std::vector<float>& buf, float sa_midi, double seconds, double cycle_seconds,
             float gain) {
    // Offsets from the given Sa, which the tracks pass an octave below the melody's: for 50 the
    // strings are 45, 50, 50 and 38. Four strokes share one cycle, so a 6 second cycle plucks
    // every 1.5 seconds and the 3.2 second notes overlap into a drone.
    const float notes[4] = {sa_midi - 5, sa_midi, sa_midi, sa_midi - 12};
    int k = 0;
    for (double t = 0; t < seconds; t += cycle_seconds / 4, ++k) {
        syn::pluck(buf, kRate, {t, syn::midi_hz(notes[k % 4]), 3.2f, gain}, 0.9985f, 0.75f, true,
                   31 + k);
    }
}

// A musical loop: `bars` of tala over `steps` at `bpm` (a step is an eighth of a beat pair).
std::shared_ptr<eng::AudioClip> music(std::string name, double seconds,
                                      std::function<void(std::vector<float>&)> compose) {
    return std::make_shared<eng::AudioClip>(std::move(name), seconds,
                                            [compose](std::vector<float>& out, int) {
                                                compose(out);
                                                // Levelling follows the whole composition, so
                                                // changing one layer's gain shifts the balance and
                                                // not simply the loudness.
                                                syn::level(out, 0.17f, 0.95f);
                                            });
}

// A loop of noise-like texture rendered a little longer and crossfaded into itself.
std::shared_ptr<eng::AudioClip> texture(std::string name, double seconds, float peak,
                                        std::function<void(std::vector<float>&)> make) {
    return std::make_shared<eng::AudioClip>(
        std::move(name), seconds, [make, peak](std::vector<float>& out, int) {
            // Seconds rendered beyond the clip's length: 0.6 s is 26460 extra samples. `make`
            // therefore sees a longer buffer than the clip, 12.6 s for a 12 s one, and should take
            // its length from the buffer.
            const float overlap = 0.6f;
            std::vector<float> buf(out.size() + static_cast<size_t>(overlap * kRate), 0.0f);
            make(buf);
            // The loop is closed before normalising, because the crossfade changes the samples
            // whose peak is being set. The copy is then bounded by the shorter of the two buffers.
            syn::close_loop(buf, kRate, overlap);
            syn::normalize(buf, peak);
            std::copy(buf.begin(),
                      buf.begin() + static_cast<long>(std::min(buf.size(), out.size())),
                      out.begin());
        });
}

std::shared_ptr<eng::AudioClip> one_shot(std::string name, double seconds, float peak,
                                         std::function<void(std::vector<float>&)> make) {
    return std::make_shared<eng::AudioClip>(std::move(name), seconds,
                                            [make, peak](std::vector<float>& out, int) {
                                                make(out);
                                                syn::normalize(out, peak);
                                                // The ends are faded after normalising, so the fades
                                                // work on the final level.
                                                syn::fade_ends(out, kRate, 0.002f, 0.03f);
                                            });
}

double step_at(float bpm) {
    // A beat lasts 60 / bpm seconds and a step is half of it: 80 bpm gives 0.375 s.
    return 30.0 / bpm;
}

}  // namespace

namespace Sound_Clips {

eng::ClipRef Menu_Music() {
    // Evening raga (sharp Ma), a slow flute over the drone and a soft santoor.
    static const std::string melody =
        "N, R G:2 M P:3 M G R:2 S:4 "
        "G M D:2 N S':4 N D P:2 M G:2 "
        "P D N:2 R' S':3 N D:2 P M G:2 - "
        "M G R:2 G M:2 G R S:5 -:2";
    static eng::ClipRef clip = [] {
        const float bpm = 80, sa = 62;
        const double step = step_at(bpm);
        // The melody alone sets the loop's length: 64 steps of 0.375 s make 24 s. The
        // accompaniment below is written for 4 bars of 16 steps, so a melody edit that changes the
        // total needs new bar counts too.
        const double len = total_steps(sargam(melody)) * step;
        return music("menu_music", len, [=](std::vector<float>& b) {
            tanpura(b, sa - 12, len, 16 * step, 0.22f);
            play_line(
                melody, sa, 0, step, [&](const syn::Note& n) { syn::flute(b, kRate, n, true); },
                0.42f);
            for (int bar = 0; bar < 4; ++bar)
                play_line("S, - G, - P, - G, - S, - G, - P, - D, -", sa, bar * 16 * step, step,
                          plucked(b, 1.2f, 0.997f, 0.55f), 0.16f);
            // The tabla enters 8 steps into each 16-step bar, so the first half of a bar has only
            // melody, drone and santoor.
            for (int bar = 0; bar < 4; ++bar)
                tabla(b, (bar * 16 + 8) * step, step, keherwa(), 1, syn::midi_hz(sa), 0.12f);
        });
    }();
    return clip;
}

std::vector<eng::ClipRef> Playarea_Tracks() {
    static const std::vector<eng::ClipRef> tracks = [] {
        std::vector<eng::ClipRef> out;
        // Morning pentatonic, bright santoor over a driving keherwa.
        {
            static const std::string m =
                "S R G:2 P G R:2 S R G P:2 D P:2 "
                "S':2 D P G:2 P D P G R:2 S:2 -:2 "
                "G P D S':2 R' S':2 D P D S' D P G:2 "
                "P G R S R G:2 P G:2 R S:3 -:2";
            const float bpm = 104, sa = 62;
            // The melody is 64 steps long, matched by 8 tabla bars of 8 steps; at 104 bpm that is
            // about 18.5 s.
            const double step = step_at(bpm), len = total_steps(sargam(m)) * step;
            out.push_back(music("playarea_track_1", len, [=](std::vector<float>& b) {
                tanpura(b, sa - 12, len, 16 * step, 0.2f);
                play_line(
                    m, sa, 0, step,
                    [&](const syn::Note& n) {
                        // The copy is plucked twice, so its start and gain may only be changed
                        // after the first stroke. The echo falls half a step later, about 0.14 s,
                        // at 35% of the gain: 0.5 becomes 0.175.
                        syn::Note k = n;
                        k.length = 0.9f;
                        syn::pluck(b, kRate, k, 0.996f, 0.8f, true);
                        k.start += step * 0.5;  // the santoor's echo stroke
                        k.gain *= 0.35f;
                        syn::pluck(b, kRate, k, 0.995f, 0.6f, true, 9);
                    },
                    0.5f);
                for (int bar = 0; bar < 8; ++bar)
                    tabla(b, bar * 8 * step, step, keherwa(), 1, syn::midi_hz(sa), 0.3f);
            }));
        }
        // Kafi in a lilting six: flute lead over dadra.
        {
            static const std::string m =
                "S R g:2 m P:2 m g:2 R:2 "
                "m P D n:2 D P:2 m g R:2 "
                "P D n S':3 n D P:2 m P "
                "g m g R S:4 n, S:2 -";
            const float bpm = 92, sa = 62;
            // 48 steps, or 4 bars of 12. The tanpura cycle, the plucked figure and the tabla are
            // all cut to 12 steps so that they meet at the bar lines.
            const double step = step_at(bpm), len = total_steps(sargam(m)) * step;
            out.push_back(music("playarea_track_2", len, [=](std::vector<float>& b) {
                tanpura(b, sa - 12, len, 12 * step, 0.2f);
                play_line(
                    m, sa, 0, step, [&](const syn::Note& n) { syn::flute(b, kRate, n, true); },
                    0.45f);
                for (int bar = 0; bar < 4; ++bar)
                    play_line("S, - P, - g, -  S, - P, - n, -", sa, bar * 12 * step, step,
                              plucked(b, 1.0f, 0.996f, 0.6f), 0.18f);
                // Six strokes of 2 steps each fill the 12-step bar.
                for (int bar = 0; bar < 4; ++bar)
                    tabla(b, bar * 12 * step, step, {"dha", "dhi", "na", "dha", "ti", "na"}, 2,
                          syn::midi_hz(sa), 0.3f);
            }));
        }
        // Khamaj, quick and festive: santoor and flute together.
        {
            static const std::string m =
                "G m P:2 D n D P m G:2 m G R S - "
                "S G m P:2 n D:2 P m G m:2 G R - "
                "P D n S':2 N S' R' S' n D P:2 D P m "
                "G m G R S:2 R N, S:4 -:4";
            const float bpm = 116, sa = 62;
            // Again 64 steps, for 8 tabla bars of 8.
            const double step = step_at(bpm), len = total_steps(sargam(m)) * step;
            out.push_back(music("playarea_track_3", len, [=](std::vector<float>& b) {
                tanpura(b, sa - 12, len, 16 * step, 0.18f);
                play_line(m, sa, 0, step, plucked(b, 0.8f, 0.996f, 0.85f), 0.45f);
                // Doubles the santoor's melody an octave lower and much quieter, 0.18 against
                // 0.45, so that it colours the lead without covering it.
                play_line(
                    m, sa - 12, 0, step,
                    [&](const syn::Note& n) { syn::flute(b, kRate, n, true, 17); }, 0.18f);
                // Even bars play the plain theka and odd bars a variation, which must also have
                // eight strokes to end with the bar.
                for (int bar = 0; bar < 8; ++bar)
                    tabla(b, bar * 8 * step, step,
                          bar % 2 ? std::vector<std::string>{"dha", "ti", "ka", "dhi", "na", "ka",
                                                             "dha", "ge"}
                                  : keherwa(),
                          1, syn::midi_hz(sa), 0.32f);
            }));
        }
        return out;
    }();
    // Returns a copy of the list, so a caller may reorder its own without touching the one kept
    // here.
    return tracks;
}

eng::ClipRef Rooftop_Ambience() {
    static eng::ClipRef clip = texture("rooftop_ambience", 12.0, 0.6f, [](std::vector<float>& b) {
        syn::Noise n(41);
        syn::Biquad hum;
        hum.lowpass(220, 0.7f, kRate);
        for (auto& s : b) s += hum.process(n.brown()) * 0.5f;
        // Children calling from other roofs, far off: short syllables, muffled.
        std::vector<float> calls(b.size(), 0.0f);
        // A generator of its own for the calls: changing how many draws they take leaves the hum's
        // noise as it was.
        syn::Noise pick(43);
        const char vowels[] = "aeoiu";
        // Stops a second before the buffer's end to leave room for the last word. Calls start 0.35
        // s apart or more, with up to 1.1 s added at random.
        for (double t = 0.2; t < static_cast<double>(b.size()) / kRate - 1.0;
             t += 0.35 + pick.uniform() * 1.1) {
            float hz = 280 + pick.uniform() * 180;
            int count = 1 + static_cast<int>(pick.uniform() * 3);
            // One to three syllables. The first has no opening consonant, the later ones draw one
            // from four. Braced lists are evaluated left to right, so reordering the fields' draws
            // would change the calls that follow.
            std::vector<syn::Syllable> word;
            for (int i = 0; i < count; ++i)
                word.push_back(
                    {i ? "kpcb"[static_cast<int>(pick.uniform() * 4)] : static_cast<char>(0),
                     vowels[static_cast<int>(pick.uniform() * 5)], 0,
                     0.09f + pick.uniform() * 0.14f, hz, hz * (0.85f + pick.uniform() * 0.35f),
                     0.08f + pick.uniform() * 0.12f});
            // Voiced into a separate buffer, because the low-pass that makes them distant must not
            // touch the hum. The start time in milliseconds serves as seed, so words differ.
            syn::voice(calls, kRate, t, word, false, static_cast<uint32_t>(t * 1000));
        }
        syn::Biquad far;
        far.lowpass(1600, 0.6f, kRate);
        for (size_t i = 0; i < b.size(); ++i) b[i] += far.process(calls[i]);
    });
    return clip;
}

eng::ClipRef Wind() {
    static eng::ClipRef clip = texture("wind", 10.0, 0.7f, [](std::vector<float>& b) {
        syn::Noise n(51), slow(53);
        syn::Biquad band, low;
        low.lowpass(110, 0.7f, kRate);
        float gust = 0.5f, target = 0.5f;
        for (size_t i = 0; i < b.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            // A new gust strength is drawn every 4410 samples, a tenth of a second, between 0.25
            // and 1.
            if (i % 4410 == 0) target = 0.25f + slow.uniform() * 0.75f;
            // Moves a tiny fraction of the way per sample: in a tenth of a second the gust covers
            // about 16% of the distance, so the wind swells instead of jumping.
            gust += (target - gust) * 0.00004f;
            // The filter is retuned every 32 samples, under a millisecond apart. The test also
            // passes at i = 0, so the band has its coefficients before the first sample goes
            // through it.
            if (i % 32 == 0) {
                // With gust between 0.25 and 1 the centre stays between about 55 and 1160 Hz.
                // Larger swings could push it below zero. The slow sines do not fit a whole number
                // of times into the loop; the crossfade hides the seam.
                float centre = 420 + 260 * std::sin(6.2832f * 0.11f * t) +
                               180 * std::sin(6.2832f * 0.037f * t + 1) + 300 * gust;
                band.bandpass(centre, 1.6f, kRate);
            }
            float w = n.white();
            b[i] = band.process(w) * (0.3f + gust) + low.process(n.brown()) * 0.35f;
        }
    });
    return clip;
}

eng::ClipRef Birds() {
    static eng::ClipRef clip = texture("birds", 8.0, 0.5f, [](std::vector<float>& b) {
        syn::Noise pick(61);
        // Leaves 0.3 s free at the end for a call to begin in; the rendered buffer is 8.6 s, so
        // the last one starts before 8.3 s.
        const double total = static_cast<double>(b.size()) / kRate - 0.3;
        for (double t = 0.3; t < total; t += 0.8 + pick.uniform() * 1.4) {
            bool whistle = pick.uniform() < 0.3f;
            // A whistle has two long notes; otherwise there are two to five short chirps.
            int chirps = whistle ? 2 : 2 + static_cast<int>(pick.uniform() * 4);
            float base = whistle ? 1500 + pick.uniform() * 400 : 2600 + pick.uniform() * 1200;
            float gain = 0.2f + pick.uniform() * 0.25f;
            double c = t;
            for (int k = 0; k < chirps; ++k) {
                float len = whistle ? 0.22f : 0.05f + pick.uniform() * 0.06f;
                long start = static_cast<long>(c * kRate), count = static_cast<long>(len * kRate);
                double phase = 0;
                for (long i = 0; i < count; ++i) {
                    float u = static_cast<float>(i) / count;
                    // A whistle glides up by 35%, from 1500 to about 2025 Hz; a chirp climbs by
                    // half with an 8% wobble on top.
                    float hz = whistle ? base * (1 + 0.35f * u)
                                       : base * (1 + 0.5f * u) * (1 + 0.08f * std::sin(u * 40));
                    // Phase is accumulated in cycles, because the pitch changes within the note:
                    // computing it from time and the current pitch would bend the sweep.
                    phase += hz / kRate;
                    // Half a sine, squared below, starts and ends the chirp at silence, which
                    // avoids clicks.
                    float env = std::sin(3.14159f * u);
                    syn::add_at(b, start + i,
                                static_cast<float>(std::sin(6.28318 * phase)) * env * env * gain,
                                false);
                }
                c += len + (whistle ? 0.12 : 0.03 + pick.uniform() * 0.05);
            }
        }
    });
    return clip;
}

eng::ClipRef Objective_Music() {
    static eng::ClipRef clip = [] {
        const float bpm = 70, sa = 62;
        // Four chords of 8 steps each, about 13.7 s in all.
        const double step = step_at(bpm), len = 32 * step;
        return music("objective_music", len, [=](std::vector<float>& b) {
            // Semitones from the Sa an octave below the melody's: major chords on Sa, Ma and Pa,
            // with the minor chord on the low Dha in third place.
            const float chords[4][3] = {{0, 4, 7}, {5, 9, 12}, {-3, 0, 4}, {7, 11, 14}};
            for (int c = 0; c < 4; ++c)
                for (float st : chords[c])
                    syn::pad(b, kRate,
                             {c * 8 * step, syn::midi_hz(sa - 12 + st),
                              static_cast<float>(8 * step - 0.3), 0.3f},
                             true);
            for (int c = 0; c < 4; ++c)
                play_line(
                    c % 2 ? "P - G - S' - G -" : "S - G - P - S' -", sa, c * 8 * step, step,
                    [&](const syn::Note& n) {
                        // Bells ring 1.4 s whatever the written length, so they sound on through
                        // the rests between them.
                        syn::Note k = n;
                        k.length = 1.4f;
                        syn::bell(b, kRate, k, true, 3.5f);
                    },
                    0.18f);
        });
    }();
    return clip;
}

eng::ClipRef Click() {
    static eng::ClipRef clip = one_shot("click", 0.09, 0.55f, [](std::vector<float>& b) {
        syn::drum(b, kRate, {0, 1500, 0.05f, 0.8f}, 900, 0.25f, false);
        syn::bell(b, kRate, {0, 2350, 0.08f, 0.18f}, false, 2.0f);
    });
    return clip;
}

eng::ClipRef Alert() {
    static eng::ClipRef clip = one_shot("alert", 0.75, 0.6f, [](std::vector<float>& b) {
        // Two rising bells 0.12 s apart; the second ends at 0.72 s, inside the 0.75 s clip.
        syn::bell(b, kRate, {0.0, syn::midi_hz(79), 0.6f, 0.5f}, false, 3.5f);
        syn::bell(b, kRate, {0.12, syn::midi_hz(86), 0.6f, 0.5f}, false, 3.5f);
    });
    return clip;
}

eng::ClipRef Purchase() {
    static eng::ClipRef clip = one_shot("purchase", 1.1, 0.65f, [](std::vector<float>& b) {
        // A rising major chord at 0.07 s intervals. The last of these bells ends at 1.01 s, which
        // the 1.1 s length has to cover.
        const float notes[4] = {86, 90, 93, 98};
        for (int i = 0; i < 4; ++i)
            syn::bell(b, kRate, {i * 0.07, syn::midi_hz(notes[i]), 0.8f, 0.45f}, false, 2.0f);
        syn::bell(b, kRate, {0.3, syn::midi_hz(105), 0.7f, 0.15f}, false, 3.5f);
        syn::pluck(b, kRate, {0.0, syn::midi_hz(62), 0.9f, 0.3f}, 0.996f, 0.7f, false);
    });
    return clip;
}

eng::ClipRef Coin() {
    static eng::ClipRef clip = one_shot("coin", 0.7, 0.6f, [](std::vector<float>& b) {
        // A short bell and a longer one a fourth higher, 0.075 s later; together they end at 0.675
        // s.
        syn::bell(b, kRate, {0.0, syn::midi_hz(95), 0.35f, 0.5f}, false, 2.0f);
        syn::bell(b, kRate, {0.075, syn::midi_hz(100), 0.6f, 0.6f}, false, 2.0f);
    });
    return clip;
}

eng::ClipRef Level_Complete() {
    static eng::ClipRef clip = one_shot("level_complete", 2.8, 0.8f, [](std::vector<float>& b) {
        const float sa = 62;
        const double step = 0.11;
        // The closing "dha" is the 13th entry and lands at 12 * 0.11 = 1.32 s, just ahead of the
        // bell chord at 1.35 s. Changing the step separates the two unless the chord is moved as
        // well.
        tabla(b, 0, step,
              {"ti", "ka", "ti", "ka", "dha", "-", "dha", "-", "dhi", "-", "-", "-", "dha"}, 1,
              syn::midi_hz(sa), 0.35f);
        play_line("S G P S':2 P S':3", sa, 0.0, step * 1.5, plucked(b, 1.3f, 0.997f, 0.85f, false),
                  0.55f);
        // An octave above the plucked line and in unison rhythm for the first notes; its long last
        // note starts at 3 * 0.165 = 0.495 s.
        play_line(
            "S G P S':6", sa + 12, 0.0, step * 1.5,
            [&](const syn::Note& n) { syn::flute(b, kRate, n, false); }, 0.25f);
        for (float st : {0.0f, 4.0f, 7.0f, 12.0f})
            syn::bell(b, kRate, {1.35, syn::midi_hz(sa + 12 + st), 1.4f, 0.22f}, false, 3.5f);
    });
    return clip;
}

eng::ClipRef Game_Over() {
    static eng::ClipRef clip = one_shot("game_over", 2.6, 0.75f, [](std::vector<float>& b) {
        const float sa = 62;
        // Four falling steps of 0.26 s bring the final Sa to 1.04 s. The low string's Sa and the
        // drum fall at the same moment, so a new tempo means moving the drum too.
        play_line(
            "P m g R S:4", sa, 0.0, 0.26,
            [&](const syn::Note& n) { syn::flute(b, kRate, n, false, 13); }, 0.55f);
        play_line("P, - - - S,:4", sa - 12, 0.0, 0.26, plucked(b, 1.6f, 0.997f, 0.5f, false),
                  0.35f);
        syn::drum(b, kRate, {1.04, 90, 0.8f, 0.5f}, 60, 0.05f, false);
    });
    return clip;
}

std::vector<eng::ClipRef> Kaipo_Che_Cries() {
    static const std::vector<eng::ClipRef> cries = [] {
        std::vector<eng::ClipRef> out;
        // Three callers: a man, a youth, and two friends together. "Kai po che!"
        struct Caller {
            // `speed` multiplies the syllable lengths, so a larger value gives a slower cry: 0.9
            // is the quickest caller and 1.1 the slowest.
            float pitch, speed;
            bool pair;
        };
        const Caller callers[3] = {{185, 1.0f, false}, {270, 0.9f, false}, {205, 1.1f, true}};
        for (int i = 0; i < 3; ++i) {
            Caller c = callers[i];
            // The caller and its index are captured by value, because both are gone once the loop
            // moves on.
            out.push_back(one_shot(
                "kaipo_che_" + std::to_string(i + 1), 1.2, 0.85f, [c, i](std::vector<float>& b) {
                    auto cry = [&](float p, double at, uint32_t seed, float g) {
                        // The syllables add up to 0.81 s times `speed`; the slowest takes about
                        // 0.89 s and fits the 1.2 s clip.
                        syn::voice(b, kRate, at,
                                   {{'k', 'a', 'i', 0.24f * c.speed, p * 1.05f, p * 1.3f, g},
                                    {'p', 'o', 0, 0.15f * c.speed, p * 1.25f, p * 1.2f, g * 0.9f},
                                    {'c', 'e', 0, 0.42f * c.speed, p * 1.45f, p * 1.0f, g}},
                                   false, seed);
                    };
                    cry(c.pitch, 0.0, 71 + i, 0.8f);
                    // The friend joins 0.04 s late, higher (205 * 1.32 is about 271 Hz), quieter
                    // and with another seed, so the two are heard as separate voices.
                    if (c.pair) cry(c.pitch * 1.32f, 0.04, 79, 0.55f);
                }));
        }
        return out;
    }();
    return cries;
}

eng::ClipRef Bhaibhai() {
    static eng::ClipRef clip = one_shot("bhaibhai", 1.3, 0.8f, [](std::vector<float>& b) {
        // The middle syllable has zero gain and serves as a pause of 0.12 s between the two words;
        // the whole takes 0.92 s.
        syn::voice(b, kRate, 0.0,
                   {{'b', 'a', 'i', 0.3f, 215, 180, 0.8f},
                    {0, 'a', 0, 0.12f, 180, 180, 0.0f},
                    {'b', 'a', 'i', 0.5f, 200, 140, 0.8f}},
                   false, 83);
    });
    return clip;
}

}  // namespace Sound_Clips
