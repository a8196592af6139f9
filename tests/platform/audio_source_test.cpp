/*
 * Plays sources through a real engine and AudioSystem into a recording backend, which the tests
 * ask for gains, voices and the number of plays instead of listening. A source's play() starts a
 * voice at once, while later changes of volume reach that voice only when a frame ends, so tests
 * play frames between a change and its check. The listener's volume is shared by the whole process
 * and is therefore put back around each test. The last test needs no engine: it checks when a clip
 * renders its samples and how many it keeps.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"

using namespace eng;

namespace {

// A quiet way to get a clip with real samples: the buffer arrives already sized, so the renderer
// only fills it and can ignore the sample rate.
ClipRef clip(const char* name, double seconds) {
    return std::make_shared<AudioClip>(name, seconds, [](std::vector<float>& out, int) {
        for (size_t i = 0; i < out.size(); ++i) out[i] = std::sin(i * 0.05f);
    });
}

// The backend is declared before the engine and so destroyed after it, because the engine's
// AudioSystem is given a reference to it.
struct AudioFixture : testing::Test {
    RecordingAudioBackend backend;
    Engine engine;
    AudioSystem* audio = nullptr;
    void SetUp() override {
        set_listener_volume(1);
        audio = &engine.add_system<AudioSystem>(backend);
    }
    // The volume outlives the engine, so a test that leaves it at 0 or 0.5 would change the gains
    // seen by the next one.
    void TearDown() override { set_listener_volume(1); }
    AudioSource& source(const char* obj, ClipRef c, float volume, bool loop = false) {
        auto& s = engine.create(obj).add<AudioSource>();
        s.clip = std::move(c);
        s.volume = volume;
        s.loop = loop;
        return s;
    }
};

}  // namespace

TEST_F(AudioFixture, TheListenerScalesSourcesThatDoNotIgnoreIt) {
    AudioSource& jingle = source("Jingle", clip("jingle", 5), 0.8f);
    AudioSource& music = source("Music", clip("music", 5), 0.25f, true);
    music.ignore_listener_volume = true;
    jingle.play();
    music.play();
    EXPECT_FLOAT_EQ(backend.audible_gain("jingle"), 0.8f);
    set_listener_volume(0.5f);
    EXPECT_FLOAT_EQ(backend.audible_gain("jingle"), 0.8f)
        << "changes reach voices at the end of the frame";
    engine.frames(1);
    // 0.8 × 0.5 for the jingle; the music ignores the listener and keeps its own 0.25.
    EXPECT_FLOAT_EQ(backend.audible_gain("jingle"), 0.4f);
    EXPECT_FLOAT_EQ(backend.audible_gain("music"), 0.25f);
    set_listener_volume(0);
    music.volume = 0.1f;
    engine.frames(1);
    EXPECT_FLOAT_EQ(backend.audible_gain("jingle"), 0.0f);
    EXPECT_TRUE(jingle.is_playing()) << "a silent source still plays";
    EXPECT_FLOAT_EQ(backend.audible_gain("music"), 0.1f);
    // Volumes above 1 are cut to 1, not stored as given.
    set_listener_volume(3);
    EXPECT_FLOAT_EQ(listener_volume(), 1.0f);
}

TEST_F(AudioFixture, AOneShotEndsAfterItsLengthALoopPlaysOn) {
    AudioSource& once = source("Once", clip("once", 0.5), 1);
    AudioSource& loop = source("Loop", clip("loop", 0.5), 1, true);
    once.play();
    loop.play();
    // The clip lasts 0.5 s, or 30 frames: after 29 it still plays, after 31 it is over.
    engine.frames(29);
    EXPECT_TRUE(once.is_playing());
    engine.frames(2);
    EXPECT_FALSE(once.is_playing());
    // A finished source gives up its voice and goes back to id 0, so only the loop's voice is
    // still counted.
    EXPECT_EQ(once.voice(), 0u);
    EXPECT_TRUE(loop.is_playing());
    EXPECT_EQ(audio->voice_count(), 1u);
}

TEST_F(AudioFixture, PlayRestartsStopSilencesAndDeactivationStops) {
    AudioSource& s = source("Src", clip("tone", 5), 1, true);
    s.play();
    VoiceId first = s.voice();
    s.play();
    // Playing again does not rewind the old voice: it stops that one and starts another with a new
    // id.
    EXPECT_NE(s.voice(), first);
    EXPECT_FALSE(backend.playing(first));
    EXPECT_EQ(backend.plays_of("tone"), 2);
    s.stop();
    EXPECT_FALSE(s.is_playing());
    s.play();
    s.object().set_active(false);
    EXPECT_FALSE(s.is_playing());
    // A source without a clip plays nothing.
    AudioSource& empty = source("Empty", nullptr, 1);
    empty.play();
    EXPECT_FALSE(empty.is_playing());
}

TEST_F(AudioFixture, PlayOnEnabledStartsWhenActivatedAndSourcesKeptAcrossLoadsPlayOn) {
    engine.register_scene("One", [](Scene& sc) {
        auto& kept = sc.create("Kept").add<AudioSource>();
        kept.clip = clip("kept", 10);
        kept.loop = true;
        kept.play_on_enabled = true;
        auto& local = sc.create("Local").add<AudioSource>();
        local.clip = clip("local", 10);
        local.loop = true;
        local.play_on_enabled = true;
    });
    engine.register_scene("Two", [](Scene&) {});
    engine.load_scene_now("One");
    engine.frames(1);
    EXPECT_GT(backend.audible_gain("kept"), 0);
    EXPECT_GT(backend.audible_gain("local"), 0);
    // Must come before the load, since the objects left in scene "One" go away with it. The two
    // sources are set up alike, so this call alone makes the difference.
    engine.keep_on_load(*engine.find("Kept"));
    engine.load_scene("Two");
    engine.frames(2);
    EXPECT_GT(backend.audible_gain("kept"), 0);
    EXPECT_EQ(backend.audible_gain("local"), 0) << "a source unloaded with its scene stops";
    EXPECT_EQ(backend.plays_of("kept"), 1) << "kept sources are not restarted by the load";
}

TEST(AudioClip, RendersOnFirstUseOnlyAndKeepsItsLength) {
    int renders = 0;
    AudioClip c("lazy", 0.25, [&renders](std::vector<float>& out, int rate) {
        ++renders;
        // Fills a whole second, 44100 samples, where the clip has room for a quarter of that.
        out.assign(static_cast<size_t>(rate), 0.5f);  // a renderer that overruns is cut back
    });
    // 0.25 s × 44100 per second. The length comes from the duration, so it is known before
    // anything is rendered.
    EXPECT_EQ(c.frames(), 11025u);
    EXPECT_DOUBLE_EQ(c.seconds(), 0.25);
    EXPECT_FALSE(c.rendered());
    EXPECT_EQ(c.samples().size(), 11025u);
    EXPECT_EQ(c.samples()[100], 0.5f);
    // samples() has been called twice by now, and the second call reused the first one's buffer.
    EXPECT_EQ(renders, 1);
}
