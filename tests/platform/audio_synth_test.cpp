/*
 * Renders notes, noise and loops into float buffers and checks what can be measured from the
 * samples: pitch, wrapped tails, seam continuity, peak and repeatability. Pitch comes from an
 * autocorrelation over part of the buffer, loudness from the largest absolute sample. Each test
 * builds its own buffers and noise sources, so the order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/synth.h"

using namespace eng;

namespace {

// The pitch of a stretch of sound: the shortest lag whose autocorrelation comes
// within 5% of the best one (so a period twice as long never wins).
float measured_hz(const std::vector<float>& b, int rate, size_t from, size_t to) {
    // The lags cover 2000 Hz down to 50 Hz; at 44100 samples a second that is 22 to 882. The
    // stretch must be longer than the largest lag, or the long lags sum nothing.
    const size_t min_lag = static_cast<size_t>(rate / 2000),
                 max_lag = static_cast<size_t>(rate / 50);
    std::vector<double> r(max_lag + 1, 0.0);
    double best = 0;
    for (size_t lag = min_lag; lag <= max_lag; ++lag) {
        double sum = 0;
        for (size_t i = from; i + lag < to; ++i) sum += static_cast<double>(b[i]) * b[i + lag];
        r[lag] = sum;
        best = std::max(best, sum);
    }
    // Both ends are left out because each candidate is compared with its two neighbours. A 293.66
    // Hz note has a period of about 150.2 samples, so lag 150 wins and gives 294 Hz. If no lag
    // qualifies, the result is 0.
    for (size_t lag = min_lag + 1; lag < max_lag; ++lag)
        if (r[lag] >= 0.95 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1])
            return static_cast<float>(rate) / static_cast<float>(lag);
    return 0;
}

float peak(const std::vector<float>& b) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    return m;
}

}  // namespace

TEST(Synth, NotesSoundAtTheirPitch) {
    const int rate = 44100;
    struct Case {
        const char* instrument;
        float hz;
    };
    for (const Case& c : {Case{"flute", 293.66f}, Case{"flute", 587.33f}, Case{"pluck", 146.83f}}) {
        std::vector<float> b(rate, 0.0f);
        synth::Note n{0.0, c.hz, 0.8f, 0.5f};
        std::string inst = c.instrument;
        if (inst == "flute")
            synth::flute(b, rate, n, false);
        else
            synth::pluck(b, rate, n, 0.999f, 0.2f, false);
        // Skips the first tenth of a second and measures 8000 samples, over nine periods even at
        // the longest lag. The 3% tolerance covers the rounding to whole lags.
        float hz = measured_hz(b, rate, rate / 10, rate / 10 + 8000);
        EXPECT_NEAR(hz, c.hz, c.hz * 0.03f) << c.instrument << " at " << c.hz;
    }
    EXPECT_NEAR(synth::midi_hz(69), 440.0f, 1e-3f);
    EXPECT_NEAR(synth::midi_hz(62), 293.66f, 0.01f);
}

TEST(Synth, TailsPastTheEndWrapToTheStartOnlyWhenAsked) {
    const int rate = 8000;
    std::vector<float> wrapped(rate, 0.0f), cut(rate, 0.0f);
    synth::Note late{0.9, 440, 0.5f, 0.5f};  // rings on 0.4 s past the end
    synth::bell(wrapped, rate, late, true);
    synth::bell(cut, rate, late, false);
    float head_wrapped = 0, head_cut = 0;
    // The note starts at sample 7200, so sound in these first 1600 samples can only have wrapped
    // round.
    for (int i = 0; i < rate / 5; ++i) {
        head_wrapped = std::max(head_wrapped, std::fabs(wrapped[i]));
        head_cut = std::max(head_cut, std::fabs(cut[i]));
    }
    EXPECT_GT(head_wrapped, 0.01f);
    EXPECT_EQ(head_cut, 0.0f);
}

TEST(Synth, CloseLoopJoinsTheEndToTheStart) {
    const int rate = 8000;
    // 12000 samples with a half-second overlap: closing the loop drops the last 4000 and blends
    // them into the first 4000, leaving 8000.
    std::vector<float> b(rate + rate / 2);
    synth::Noise n(3);
    for (auto& s : b) s = n.white();
    std::vector<float> tail(b.end() - rate / 2, b.end());
    const std::vector<float> before = b;
    synth::close_loop(b, rate, 0.5f);
    ASSERT_EQ(b.size(), static_cast<size_t>(rate));
    // The first sample continues from the dropped overlap's first sample, so the
    // loop's last sample leads into it as in the original.
    EXPECT_FLOAT_EQ(b[0], tail[0]);
    // Past the crossfade the loop is the original.
    EXPECT_EQ(b[rate / 2 + 10], before[rate / 2 + 10]);
    EXPECT_EQ(b[rate - 1], before[rate - 1]);
}

TEST(Synth, LevelAndNormalizeBoundThePeak) {
    std::vector<float> b(1000, 0.01f);
    b[10] = 5;
    synth::level(b, 0.2f, 0.9f);
    EXPECT_LE(peak(b), 0.9f + 1e-5f);
    synth::normalize(b, 0.5f);
    EXPECT_NEAR(peak(b), 0.5f, 1e-5f);
    // Silence has no peak to scale by, and must stay silent.
    std::vector<float> silent(100, 0.0f);
    synth::normalize(silent, 1);
    synth::level(silent, 0.2f, 0.9f);
    EXPECT_EQ(peak(silent), 0.0f);
}

TEST(Synth, NoiseIsRepeatableFromItsSeed) {
    synth::Noise a(9), b(9), c(10);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float x = a.white(), y = b.white(), z = c.white();
        EXPECT_EQ(x, y);
        EXPECT_GE(x, -1.0f);
        EXPECT_LE(x, 1.0f);
        // Another seed may repeat single values, so one difference in 100 draws is enough.
        differs = differs || x != z;
    }
    EXPECT_TRUE(differs);
}
