/*
 * Checks the game's sounds by what reaches the audio backend: which clips were started, on which
 * voice and at what gain. A test calls a method of the sound object, lets a frame pass so the
 * audio system hands volumes on to the backend, and then reads the gain. Music and ambience obey
 * the MUSIC switch and effects the SOUND switch, where 1 means off. The sound object outlives
 * scene loads, so a second one brought by a new scene must give way without disturbing what is
 * playing.
 */
#include "presentation/Sound_Manager.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/prefs/memory_pref_store.h"
#include "scenes/sound_object.h"
#include "state/PrefKeys.h"

namespace {

// The real "SOUND" object of the scenes, heard through a recording backend.
struct SoundTest : testing::Test {
    // The order of these members matters: the services record points at the store and the engine
    // uses the backend, and members are destroyed in reverse order.
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::RecordingAudioBackend backend;
    std::unique_ptr<eng::Engine> engine;
    Sound_Manager* sm = nullptr;

    void SetUp() override {
        eng::set_listener_volume(1);
        // The expected gains follow from this 0.8: half of it, 0.4, for menu and objective music,
        // a fifth, 0.16, for the play area's music and a tenth, 0.08, for its ambience.
        store.set_float(keys::MUSIC_VOLUME, 0.8f);
        store.set_float(keys::SOUND_VOLUME, 0.5f);
        engine = std::make_unique<eng::Engine>();
        engine->add_system<eng::AudioSystem>(backend);
        engine->register_scene("A", [](eng::Scene& s) {
            s.create("Camera");
            build_sound_object(s);
        });
        // This scene brings a sound object of its own, so loading it after the first one creates
        // the duplicate. The object named Other shows that the scene did load.
        engine->register_scene("B", [](eng::Scene& s) {
            build_sound_object(s);
            s.create("Other");
        });
        engine->load_scene_now("A");
        engine->frames(1);
        sm = Sound_Manager::instance;
        ASSERT_NE(sm, nullptr);
    }
    void TearDown() override {
        engine.reset();
        eng::set_listener_volume(1);
    }
    // The gain a source's clip is heard at now (0: silent or not playing).
    float heard(eng::AudioSource* s) {
        // The voice is looked up only for a source that is playing, because the result is
        // dereferenced at once.
        if (!s || !s->is_playing()) return 0;
        return backend.voice(s->voice())->gain;
    }
    void frame() { engine->frames(1); }
};

}  // namespace

TEST_F(SoundTest, MenuMusicPlaysFromTheStartAtHalfTheMusicVolumeAndTheRestIsSilent) {
    EXPECT_FLOAT_EQ(heard(sm->BG_Sound), 0.4f);
    for (eng::AudioSource* s : {sm->Playarea_BG, sm->Chield_BG_Sound, sm->WindSound, sm->BirdSound,
                                sm->LVL_ObjectiveDialog_Music})
        EXPECT_EQ(heard(s), 0.0f) << s->object().name();
    // Music, ambience, taps and coins ignore the listener; jingles and cries follow it.
    for (eng::AudioSource* s : {sm->BG_Sound, sm->Playarea_BG, sm->Chield_BG_Sound,
                                sm->LVL_ObjectiveDialog_Music, sm->WindSound, sm->BirdSound,
                                sm->BT_Sound, sm->BT_Sound_2, sm->BT_Buy_Sound, sm->Coin_Collect})
        EXPECT_TRUE(s->ignore_listener_volume) << s->object().name();
    for (eng::AudioSource* s : {sm->LVL_Complete, sm->GAME_OVER, sm->Kaipo_Che, sm->Bhaibhai})
        EXPECT_FALSE(s->ignore_listener_volume) << s->object().name();
}

TEST_F(SoundTest, ThePlayAreaStartsATrackAndAmbienceAndSilencesTheMenuMusic) {
    sm->PlayareaBG_Sound();
    frame();
    EXPECT_EQ(heard(sm->BG_Sound), 0.0f);
    // Since the source keeps running, the menu music can come back by volume alone.
    EXPECT_TRUE(sm->BG_Sound->is_playing()) << "silenced by volume, never stopped";
    EXPECT_FLOAT_EQ(heard(sm->Playarea_BG), 0.8f * 0.2f);
    EXPECT_FLOAT_EQ(heard(sm->Chield_BG_Sound), 0.8f * 0.2f);
    EXPECT_FLOAT_EQ(heard(sm->WindSound), 0.8f * 0.1f);
    EXPECT_FLOAT_EQ(heard(sm->BirdSound), 0.8f * 0.1f);
    // The track is drawn at random, so the test can ask only that it comes from the list, not
    // which one it is.
    bool from_list = false;
    for (auto& c : sm->Playarea_Clip) from_list = from_list || c == sm->Playarea_BG->clip;
    EXPECT_TRUE(from_list);

    // The objective music takes over from the play area in the same way, by volume, and BG_Play
    // then takes over from it.
    sm->Objective_Dialog_Music_Play();
    frame();
    EXPECT_FLOAT_EQ(heard(sm->LVL_ObjectiveDialog_Music), 0.4f);
    for (eng::AudioSource* s : {sm->Playarea_BG, sm->Chield_BG_Sound, sm->WindSound, sm->BirdSound})
        EXPECT_EQ(heard(s), 0.0f);

    sm->BG_Play();
    frame();
    EXPECT_FLOAT_EQ(heard(sm->BG_Sound), 0.4f);
    EXPECT_EQ(heard(sm->LVL_ObjectiveDialog_Music), 0.0f);
    sm->BG_Stop();
    frame();
    EXPECT_EQ(heard(sm->BG_Sound), 0.0f);
}

TEST_F(SoundTest, WithMusicOffThePlayAreaOnlySilencesMenuAndObjectiveMusic) {
    // With music switched off, entering the play area must still silence the other two tracks, yet
    // start none of its own. The count of wind plays covers the whole test, so not even a silent
    // start would pass.
    store.set_int(keys::MUSIC, 1);
    sm->Objective_Dialog_Music_Play();
    sm->PlayareaBG_Sound();
    frame();
    EXPECT_EQ(heard(sm->BG_Sound), 0.0f);
    EXPECT_EQ(heard(sm->LVL_ObjectiveDialog_Music), 0.0f);
    EXPECT_FALSE(sm->Playarea_BG->is_playing());
    EXPECT_EQ(backend.plays_of("wind"), 0);
}

TEST_F(SoundTest, EachPlayAreaVisitDrawsATrackAtRandom) {
    std::set<std::string> heard_tracks;
    for (int i = 0; i < 40; ++i) {
        // Forty draws make it very unlikely that a clip is missed: with three clips drawn evenly,
        // a given one stays out with a chance of (2/3)^40, below one in ten million. The set holds
        // names, so clips in the list need different names.
        sm->PlayareaBG_Sound();
        heard_tracks.insert(sm->Playarea_BG->clip->name());
    }
    EXPECT_EQ(heard_tracks.size(), sm->Playarea_Clip.size());
}

TEST_F(SoundTest, SoundOffSilencesEveryEffectAndLeavesTheMusic) {
    using Op = void (Sound_Manager::*)();
    struct Effect {
        Op op;
        const char* clip;
    };
    // Each method is paired with the start of its clip's name rather than the whole of it, so a
    // cry drawn from a list matches whichever one was picked.
    const Effect effects[] = {{&Sound_Manager::BT_CLICK_Sound, "click"},
                              {&Sound_Manager::Alert_Open_Sound, "alert"},
                              {&Sound_Manager::BT_BUY_CLICK_Sound, "purchase"},
                              {&Sound_Manager::LVL_Complete_Sound, "level_complete"},
                              {&Sound_Manager::GameOver_Sound, "game_over"},
                              {&Sound_Manager::KaipoChe_Sound, "kaipo_che_"},
                              {&Sound_Manager::Bhaibhai_Sound, "bhaibhai"},
                              {&Sound_Manager::CoinCollect_Sound, "coin"}};
    // Only play events count, and the comparison adds 1 for a match and 0 otherwise.
    auto plays = [this](const char* prefix) {
        int n = 0;
        for (auto& e : backend.events())
            n += e.kind == eng::RecordingAudioBackend::Event::Kind::Play &&
                 e.clip.rfind(prefix, 0) == 0;
        return n;
    };
    for (const Effect& e : effects) {
        (sm->*e.op)();
        EXPECT_EQ(plays(e.clip), 1) << e.clip << " with SOUND on";
    }
    store.set_int(keys::SOUND, 1);
    // Without this the plays from the first round would still be counted, and the zeros below
    // would fail.
    backend.clear_events();
    for (const Effect& e : effects) {
        (sm->*e.op)();
        EXPECT_EQ(plays(e.clip), 0) << e.clip << " with SOUND off";
    }
    sm->PlayareaBG_Sound();
    frame();
    EXPECT_GT(heard(sm->Playarea_BG), 0.0f) << "music still follows MUSIC";
}

TEST_F(SoundTest, ListenerVolumeZeroSilencesJinglesButNotMusicAmbienceOrTaps) {
    sm->PlayareaBG_Sound();
    // The listener volume is set before the effects start, so the jingle and the cry begin
    // unheard, while sources that ignore the listener keep their gain.
    eng::set_listener_volume(0);  // the pause menu does this
    sm->LVL_Complete_Sound();
    sm->BT_CLICK_Sound();
    sm->KaipoChe_Sound();
    frame();
    EXPECT_GT(heard(sm->Playarea_BG), 0.0f);
    EXPECT_GT(heard(sm->Chield_BG_Sound), 0.0f);
    EXPECT_GT(heard(sm->WindSound), 0.0f);
    EXPECT_GT(heard(sm->BT_Sound), 0.0f);
    EXPECT_EQ(heard(sm->LVL_Complete), 0.0f);
    EXPECT_EQ(heard(sm->Kaipo_Che), 0.0f);
    // A jingle at gain zero still runs, so raising the listener volume makes it audible partway
    // through, at its own volume times 0.5.
    EXPECT_TRUE(sm->LVL_Complete->is_playing());
    eng::set_listener_volume(0.5f);
    frame();
    EXPECT_FLOAT_EQ(heard(sm->LVL_Complete), sm->LVL_Complete->volume * 0.5f);
}

TEST_F(SoundTest, TheCutCryIsDrawnFromItsListEachTime) {
    std::set<std::string> cries;
    for (int i = 0; i < 40; ++i) {
        sm->KaipoChe_Sound();
        cries.insert(sm->Kaipo_Che->clip->name());
    }
    EXPECT_EQ(cries.size(), sm->Kaipo_Che_Clip.size());
    sm->Kaipo_Che_Clip.clear();  // a scene mistake: the last cry plays again, nothing breaks
    sm->KaipoChe_Sound();
    EXPECT_TRUE(sm->Kaipo_Che->is_playing());
}

TEST_F(SoundTest, ASecondSoundObjectIsDestroyedAndTheFirstPlaysOnWithItsSettings) {
    // The status is set here as a mark, to show after the load that the surviving object kept its
    // state.
    sm->currentStatus = Sound_Manager::Status::online;
    sm->PlayareaBG_Sound();
    frame();
    const float track = heard(sm->Playarea_BG);
    const eng::VoiceId voice = sm->Playarea_BG->voice();
    const int menu_plays = backend.plays_of("menu_music");
    engine->load_scene("B");
    // Two frames give the load and the removal of the second sound object time to finish.
    engine->frames(2);
    EXPECT_EQ(Sound_Manager::instance, sm);
    EXPECT_EQ(sm->currentStatus, Sound_Manager::Status::online);
    // Both scenes are searched, because the survivor may be kept apart from the scene just loaded,
    // and a leftover copy in either would raise the count above 1.
    int sounds = 0;
    auto count = [&](eng::Object& o) { sounds += o.name() == "SOUND"; };
    engine->active_scene().visit(count);
    engine->persistent_scene().visit(count);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(sm->Playarea_BG->voice(), voice) << "the track plays on across the load";
    EXPECT_FLOAT_EQ(heard(sm->Playarea_BG), track);
    EXPECT_EQ(heard(sm->BG_Sound), 0.0f) << "the copy did not restart the menu music";
    EXPECT_EQ(backend.plays_of("menu_music"), menu_plays);
    EXPECT_NE(engine->find("Other"), nullptr);
}
