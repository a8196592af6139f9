// The audio settings both settings screens share: what each screen's switches and
// sliders store and drive, and that stored settings never run a slider's handler.
#include "presentation/audio_settings.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "presentation/Sound_Manager.h"
#include "scenes/sound_object.h"
#include "state/PrefKeys.h"

namespace {

using Screen = AudioSettings::Screen;

// The real "SOUND" object and one settings screen's widgets, its sliders bound to
// their handlers as the scenes bind them.
struct AudioSettingsTest : testing::TestWithParam<Screen> {
    // The store holds switches the other way round from what one might expect: 0, or a missing
    // key, means on, and 1 means off.
    eng::MemoryPrefStore store;
    std::unique_ptr<eng::Engine> engine;
    Sound_Manager* sm = nullptr;
    // The two pictures look the same and differ only as objects. The tests compare pointers, so on
    // and off must be separate textures.
    AudioSettings::Picture on = std::make_shared<eng::Texture>(1, 1);
    AudioSettings::Picture off = std::make_shared<eng::Texture>(1, 1);
    AudioSettings::Widgets w;
    // How often each slider's change handler ran.
    int handler_runs = 0;

    // The store is installed before the scene is built, so whatever reads settings while loading
    // finds these values. All three volumes start at 0.5, which the expected numbers in the tests
    // build on.
    void SetUp() override {
        eng::set_prefs(&store);
        eng::set_listener_volume(1);
        store.set_float(keys::MUSIC_VOLUME, 0.5f);
        store.set_float(keys::TAP_SOUND_VOLUME, 0.5f);
        store.set_float(keys::SOUND_VOLUME, 0.5f);
        engine = std::make_unique<eng::Engine>();
        engine->register_scene("Settings", [this](eng::Scene& s) {
            build_sound_object(s);
            eng::Object& page = s.create("Page");
            auto image = [&](const char* name) { return &s.create(name, &page).add<eng::Image>(); };
            auto slider = [&](const char* name) {
                return &s.create(name, &page).add<eng::Slider>();
            };
            w.Sound = image("Sound");
            w.Music = image("Music");
            w.Vibrate = image("Vibrate");
            w.BG_Music_BT = image("BG_Music_BT");
            w.Tap_Sound_BT = image("Tap_Sound_BT");
            w.GameplaySound_BT = image("GameplaySound_BT");
            w.Music_Slider = slider("Music_Slider");
            w.TapSound_Slider = slider("TapSound_Slider");
            w.Game_Sound_Slider = slider("Game_Sound_Slider");
            w.Sound_ON = w.Music_ON = w.Vibrate_ON = w.Button_ON_img = on;
            w.Sound_OFF = w.Music_OFF = w.Vibrate_OFF = w.Button_OFF_img = off;
            // A different value from any stored one, so that restoring changes it.
            for (eng::Slider* sl : {w.Music_Slider, w.TapSound_Slider, w.Game_Sound_Slider})
                sl->set_value_without_notify(0.9f);
            // The handler goes through settings() when it fires, so it works on the widgets as
            // they are then. The count tells a change that notifies from one made silently.
            w.Music_Slider->add_on_value_changed([this](float) {
                ++handler_runs;
                settings().apply_music_slider();
            });
            w.TapSound_Slider->add_on_value_changed([this](float) {
                ++handler_runs;
                settings().apply_tap_slider();
            });
            w.Game_Sound_Slider->add_on_value_changed([this](float) {
                ++handler_runs;
                settings().apply_sound_slider();
            });
        });
        engine->load_scene_now("Settings");
        engine->frames(1);
        sm = Sound_Manager::Find();
        ASSERT_NE(sm, nullptr);
    }
    void TearDown() override {
        // The engine goes first, while the store is still installed, so that nothing its objects
        // do on the way out meets missing prefs. The listener volume is global and is put back for
        // the next test.
        engine.reset();
        eng::set_prefs(nullptr);
        eng::set_listener_volume(1);
    }
    // A new AudioSettings is made for each call, so nothing can be carried from one call to the
    // next inside it. What lasts is in the store, the widgets and the sound object.
    AudioSettings settings() const { return AudioSettings(GetParam(), w); }
    bool home() const { return GetParam() == Screen::home; }
    // The volumes of the play-area music and its ambience.
    void expect_play_area_music(float music, float ambience) {
        EXPECT_FLOAT_EQ(sm->Playarea_BG->volume, music);
        EXPECT_FLOAT_EQ(sm->Chield_BG_Sound->volume, music);
        EXPECT_FLOAT_EQ(sm->WindSound->volume, ambience);
        EXPECT_FLOAT_EQ(sm->BirdSound->volume, ambience);
    }
};

// The stored values differ from the 0.9 the sliders were given, so each slider has to move, and a
// restore that notified would show up in handler_runs.
TEST_P(AudioSettingsTest, StoredSettingsReachTheSlidersWithoutTheirHandlers) {
    store.set_int(keys::MUSIC, 1);
    store.set_float(keys::MUSIC_VOLUME, 0.7f);
    store.set_float(keys::TAP_SOUND_VOLUME, 0.0f);
    store.set_float(keys::SOUND_VOLUME, 0.3f);
    settings().apply_stored();
    EXPECT_EQ(handler_runs, 0);
    EXPECT_FLOAT_EQ(w.Music_Slider->value(), 0.7f);
    EXPECT_FLOAT_EQ(w.TapSound_Slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(w.Game_Sound_Slider->value(), 0.3f);
    // The switch and the button beside the slider show different things. Music is switched off, so
    // its switch shows off, while the slider's button goes by the volume: 0.7 shows on, and the
    // tap volume of 0 shows off.
    EXPECT_EQ(w.Music->texture, off);
    EXPECT_EQ(w.BG_Music_BT->texture, on);
    EXPECT_EQ(w.Tap_Sound_BT->texture, off);
    // The game sound volume is applied to the listener, so 0.3 in the store becomes the listener's
    // volume.
    EXPECT_FLOAT_EQ(eng::listener_volume(), 0.3f);
    // Music off stays off: no slider handler brings the music back.
    EXPECT_FLOAT_EQ(sm->BG_Sound->volume, 0);
    if (!home()) expect_play_area_music(0, 0);
}

TEST_P(AudioSettingsTest, MusicOnPlaysTheScreensOwnMusic) {
    settings().apply_stored();
    if (home()) {
        // The menu music plays at half the stored volume: 0.5 * 0.5 = 0.25.
        EXPECT_FLOAT_EQ(sm->BG_Sound->volume, 0.25f);
        expect_play_area_music(0, 0);
    } else {
        EXPECT_FLOAT_EQ(sm->BG_Sound->volume, 0);
        // In play the music runs at a fifth of the stored volume and the ambience at a tenth: 0.5
        // * 0.2 = 0.1 and 0.5 * 0.1 = 0.05.
        expect_play_area_music(0.1f, 0.05f);
    }
    settings().toggle_music();
    EXPECT_EQ(store.get_int(keys::MUSIC), 1);
    EXPECT_EQ(w.Music->texture, off);
    EXPECT_FLOAT_EQ(sm->BG_Sound->volume, 0);
    if (!home()) expect_play_area_music(0, 0);
    settings().toggle_music();
    EXPECT_EQ(store.get_int(keys::MUSIC), 0);
    EXPECT_EQ(w.Music->texture, on);
}

// Both switches start at 0, which is on. In the menus a toggle still turns them off and stores 1.
// In play, with the volume at 0, the toggle leaves them on, so 0 stays.
TEST_P(AudioSettingsTest, InPlayASwitchAtVolumeZeroCanOnlyTurnOn) {
    store.set_float(keys::SOUND_VOLUME, 0);
    store.set_float(keys::MUSIC_VOLUME, 0);
    settings().toggle_sound();
    settings().toggle_music();
    const int off_in_menus = home() ? 1 : 0;
    EXPECT_EQ(store.get_int(keys::SOUND), off_in_menus);
    EXPECT_EQ(store.get_int(keys::MUSIC), off_in_menus);
    // Only the menus keep the engine-sound key in step.
    EXPECT_EQ(store.get_int(keys::CAR_SOUND), off_in_menus);
}

TEST_P(AudioSettingsTest, TheMusicSliderDrivesTheScreensOwnMusic) {
    settings().apply_stored();
    // Unlike the silent restore, set_value runs the bound handler, which stores the volume and
    // drives the sources. For 0.8 that gives 0.8 * 0.5 = 0.4 in the menus, and 0.16 for music and
    // 0.08 for ambience in play.
    w.Music_Slider->set_value(0.8f);
    EXPECT_FLOAT_EQ(store.get_float(keys::MUSIC_VOLUME), 0.8f);
    if (home()) {
        EXPECT_FLOAT_EQ(sm->BG_Sound->volume, 0.4f);
        expect_play_area_music(0, 0);
    } else {
        EXPECT_FLOAT_EQ(sm->BG_Sound->volume, 0);
        expect_play_area_music(0.16f, 0.08f);
    }
}

TEST_P(AudioSettingsTest, TheTapSliderSetsTheClicksAndInTheMenusTheCoins) {
    // The coin sound starts at a volume the slider will not set, so in play an untouched 0.9 can
    // be told from the new 0.2.
    sm->Coin_Collect->volume = 0.9f;
    w.TapSound_Slider->set_value(0.2f);
    EXPECT_FLOAT_EQ(store.get_float(keys::TAP_SOUND_VOLUME), 0.2f);
    for (eng::AudioSource* s : {sm->BT_Sound, sm->BT_Sound_2, sm->BT_Buy_Sound})
        EXPECT_FLOAT_EQ(s->volume, 0.2f) << s->object().name();
    EXPECT_FLOAT_EQ(sm->Coin_Collect->volume, home() ? 0.2f : 0.9f);
}

TEST_P(AudioSettingsTest, TheButtonBesideASliderFlipsItBetweenZeroAndOne) {
    // The slider stands at 0.9 here, as no stored value was applied. The first flip takes a value
    // above zero to 0, and the second takes 0 to 1; the earlier volume is not brought back.
    settings().flip_sound_slider();
    EXPECT_FLOAT_EQ(w.Game_Sound_Slider->value(), 0);
    EXPECT_FLOAT_EQ(store.get_float(keys::SOUND_VOLUME), 0);
    EXPECT_FLOAT_EQ(eng::listener_volume(), 0);
    EXPECT_EQ(w.GameplaySound_BT->texture, off);
    settings().flip_sound_slider();
    EXPECT_FLOAT_EQ(store.get_float(keys::SOUND_VOLUME), 1);
    EXPECT_EQ(w.GameplaySound_BT->texture, on);
    EXPECT_EQ(handler_runs, 0) << "the flip applies the value once, itself";
}

TEST_P(AudioSettingsTest, VibrationSwitchesBetweenOnAndOff) {
    settings().toggle_vibrate();
    EXPECT_EQ(store.get_int(keys::VIBRATE), 1);
    EXPECT_EQ(w.Vibrate->texture, off);
    settings().toggle_vibrate();
    EXPECT_EQ(store.get_int(keys::VIBRATE), 0);
    EXPECT_EQ(w.Vibrate->texture, on);
}

// Each test above runs once for the menus and once for the play area, and the suffix in the test's
// name says which one failed.
INSTANTIATE_TEST_SUITE_P(Screens, AudioSettingsTest,
                         testing::Values(Screen::home, Screen::play_area),
                         [](const testing::TestParamInfo<Screen>& i) {
                             return i.param == Screen::home ? "Home" : "PlayArea";
                         });

}  // namespace
