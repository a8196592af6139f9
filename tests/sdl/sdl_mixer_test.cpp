// The SDL_mixer backend on whatever this machine has: a sound device, or the dummy
// driver the backend falls back to when none opens (as on CI machines).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/backend/sdl/sdl_mixer_backend.h"

using namespace eng;

namespace {

ClipRef tone(const char* name, double seconds) {
    return std::make_shared<AudioClip>(name, seconds, [](std::vector<float>& out, int rate) {
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = 0.3f * std::sin(6.2831853f * 440.0f * i / rate);
    });
}

// Waits (up to a generous bound) for a voice to end by itself.
bool ends_within(const SdlMixerBackend& m, VoiceId v, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (!m.playing(v)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !m.playing(v);
}

}  // namespace

TEST(SdlMixerBackend, OpensADeviceOrTheDummyDriverAndPlaysLoopsAndOneShots) {
    SdlMixerBackend m;
    std::string why;
    ASSERT_TRUE(m.open(&why)) << why;
    EXPECT_FALSE(m.driver().empty());
    ClipRef loop_clip = tone("loop", 0.2), once_clip = tone("once", 0.05);
    VoiceId loop = m.play(loop_clip, 0.5f, true);
    VoiceId once = m.play(once_clip, 1.0f, false);
    ASSERT_NE(loop, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_NE(loop, once);
    EXPECT_TRUE(m.playing(loop));
    m.set_gain(loop, 0.1f);
    EXPECT_TRUE(ends_within(m, once, 5.0)) << "a one-shot ends by itself";
    EXPECT_TRUE(m.playing(loop)) << "a loop plays on";
    m.stop(loop);
    EXPECT_FALSE(m.playing(loop));
    m.close();
    EXPECT_FALSE(m.playing(loop));
    EXPECT_EQ(m.play(loop_clip, 1, true), 0u) << "a closed backend plays nothing";
}

TEST(SdlMixerBackend, AnOldVoiceIdNeverReachesTheVoiceThatReusedItsChannel) {
    SdlMixerBackend m;
    std::string why;
    ASSERT_TRUE(m.open(&why)) << why;
    ClipRef c = tone("tone", 1.0);
    VoiceId first = m.play(c, 1, true);
    m.stop(first);
    VoiceId second = m.play(c, 1, true);  // most likely on the freed channel
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    m.stop(first);
    m.set_gain(first, 0);
    EXPECT_TRUE(m.playing(second));
    EXPECT_FALSE(m.playing(first));
    EXPECT_EQ(m.play(nullptr, 1, false), 0u);
}
