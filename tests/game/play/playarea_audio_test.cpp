// The in-game audio settings: switches, sliders, and what pause and resume do to them.
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/slider.h"
#include "game/play/playarea_fixture.h"
#include "presentation/Sound_Manager.h"

// Works the pause menu's audio switches and sliders and checks that each change reaches the stored
// keys, the menu's pictures and the sound itself. Settings a test needs at the start are written
// to the store before start_quick; only after that call can the Playarea and Sound_Manager
// instances be used. The sound, music and vibration keys hold 0 for on and 1 for off, while the
// three volumes are floats from 0 to 1.
class PlayareaAudioTest : public PlayareaTest {
  protected:
    Sound_Manager& sound() { return *Sound_Manager::instance; }
    // The play-area music and its three ambience sources are all at volume 0.
    void expect_ambience_silent() {
        for (eng::AudioSource* src :
             {sound().Playarea_BG, sound().Chield_BG_Sound, sound().WindSound, sound().BirdSound}) {
            // A failed ASSERT leaves only this helper, not the calling test, but it does keep a
            // null source from being dereferenced on the next line.
            ASSERT_NE(src, nullptr);
            EXPECT_FLOAT_EQ(src->volume, 0) << src->object().name();
        }
    }
};

TEST_F(PlayareaAudioTest, TheSettingsReachTheIconsAndSlidersAtStart) {
    store.set_int(keys::SOUND, 1);
    store.set_int(keys::MUSIC, 0);
    store.set_int(keys::VIBRATE, 1);
    store.set_float(keys::MUSIC_VOLUME, 0);
    store.set_float(keys::TAP_SOUND_VOLUME, 0.25f);
    store.set_float(keys::SOUND_VOLUME, 0.75f);
    start_quick();
    Playarea& p = play();
    EXPECT_EQ(p.Sound->texture, p.Sound_OFF);
    EXPECT_EQ(p.Music->texture, p.Music_ON);
    EXPECT_EQ(p.Vibrate->texture, p.Vibrate_OFF);
    EXPECT_FLOAT_EQ(p.Music_Slider->value(), 0);
    EXPECT_FLOAT_EQ(p.TapSound_Slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(p.Game_Sound_Slider->value(), 0.75f);
    // This picture follows the volume and not the music key: it shows off at volume 0 although
    // MUSIC is on. The tap sound at 0.25 counts as on.
    EXPECT_EQ(p.BG_Music_BT->texture, p.Button_OFF_img);
    EXPECT_EQ(p.Tap_Sound_BT->texture, p.Button_ON_img);
    EXPECT_FLOAT_EQ(eng::listener_volume(), 0.75f);
}

TEST_F(PlayareaAudioTest, SoundAtVolumeZeroCanOnlyBeSwitchedOn) {
    start_quick();
    press("BT_Pause");
    press("Sound_BT");
    EXPECT_EQ(store.get_int(keys::SOUND), 1);
    EXPECT_EQ(play().Sound->texture, play().Sound_OFF);
    press("Sound_BT");
    EXPECT_EQ(store.get_int(keys::SOUND), 0);
    // Sound is on again here. The volume goes straight into the store without moving the slider,
    // and the next press must then leave both the key and the icon as they are.
    store.set_float(keys::SOUND_VOLUME, 0);
    press("Sound_BT");
    EXPECT_EQ(store.get_int(keys::SOUND), 0) << "nothing to switch off at volume 0";
    EXPECT_EQ(play().Sound->texture, play().Sound_ON);
}

TEST_F(PlayareaAudioTest, MusicOffSilencesThePlayMusicAndAmbience) {
    start_quick();
    press("BT_Pause");
    press("Music_BT");
    EXPECT_EQ(store.get_int(keys::MUSIC), 1);
    EXPECT_EQ(play().Music->texture, play().Music_OFF);
    expect_ambience_silent();
    press("Music_BT");
    EXPECT_EQ(store.get_int(keys::MUSIC), 0);
    EXPECT_EQ(play().Music->texture, play().Music_ON);
}

TEST_F(PlayareaAudioTest, VibrationSwitchesBetweenOnAndOff) {
    start_quick();
    press("BT_Pause");
    press("Vibrate_BT");
    EXPECT_EQ(store.get_int(keys::VIBRATE), 1);
    EXPECT_EQ(play().Vibrate->texture, play().Vibrate_OFF);
    press("Vibrate_BT");
    EXPECT_EQ(store.get_int(keys::VIBRATE), 0);
    EXPECT_EQ(play().Vibrate->texture, play().Vibrate_ON);
}

TEST_F(PlayareaAudioTest, SlidersStoreTheirValueAndSetTheirSources) {
    start_quick();
    Playarea& p = play();
    // set_value has to notify, because the change handler is what stores the volume and passes it
    // on.
    p.Music_Slider->set_value(0.8f);
    EXPECT_FLOAT_EQ(store.get_float(keys::MUSIC_VOLUME), 0.8f);
    ASSERT_NE(sound().Playarea_BG, nullptr);
    // Each source scales the slider by its own factor: 0.8 gives the music 0.8 * 0.2 = 0.16 and
    // the wind 0.8 * 0.1 = 0.08. The tap sound takes its slider value unscaled, and the game sound
    // slider sets the listener's volume instead of a single source.
    EXPECT_FLOAT_EQ(sound().Playarea_BG->volume, 0.8f * 0.2f);
    ASSERT_NE(sound().WindSound, nullptr);
    EXPECT_FLOAT_EQ(sound().WindSound->volume, 0.8f * 0.1f);
    p.TapSound_Slider->set_value(0.4f);
    EXPECT_FLOAT_EQ(store.get_float(keys::TAP_SOUND_VOLUME), 0.4f);
    ASSERT_NE(sound().BT_Sound, nullptr);
    EXPECT_FLOAT_EQ(sound().BT_Sound->volume, 0.4f);
    p.Game_Sound_Slider->set_value(0.3f);
    EXPECT_FLOAT_EQ(store.get_float(keys::SOUND_VOLUME), 0.3f);
    EXPECT_FLOAT_EQ(eng::listener_volume(), 0.3f);
}

// The first press relies on the starting volume being above 0. The second goes to full volume, not
// back to the earlier value, so a level chosen on the slider is lost.
TEST_F(PlayareaAudioTest, TheSwitchBesideASliderFlipsItBetweenZeroAndOne) {
    start_quick();
    press("BT_Pause");
    press("BT_Music_Button_OnOff");
    EXPECT_FLOAT_EQ(play().Music_Slider->value(), 0);
    EXPECT_FLOAT_EQ(store.get_float(keys::MUSIC_VOLUME), 0);
    EXPECT_EQ(play().BG_Music_BT->texture, play().Button_OFF_img);
    press("BT_Music_Button_OnOff");
    EXPECT_FLOAT_EQ(play().Music_Slider->value(), 1);
    EXPECT_FLOAT_EQ(store.get_float(keys::MUSIC_VOLUME), 1);
    EXPECT_EQ(play().BG_Music_BT->texture, play().Button_ON_img);
    press("BT_TapSound_Button_OnOff");
    EXPECT_FLOAT_EQ(store.get_float(keys::TAP_SOUND_VOLUME), 0);
    press("BT_GameSound_Button_OnOff");
    EXPECT_FLOAT_EQ(store.get_float(keys::SOUND_VOLUME), 0);
    EXPECT_FLOAT_EQ(eng::listener_volume(), 0);
}

TEST_F(PlayareaAudioTest, PauseSilencesEverythingAndResumeBringsTheSettingsBack) {
    // A value other than 0 or 1 shows that resuming brings back the stored volume and not merely
    // full sound.
    store.set_float(keys::SOUND_VOLUME, 0.6f);
    start_quick();
    press("BT_Pause");
    // Pausing acts on two levels: the listener goes to 0, and the music and ambience sources are
    // set to 0 as well.
    EXPECT_FLOAT_EQ(eng::listener_volume(), 0);
    expect_ambience_silent();
    press("BT_Resume");
    EXPECT_FLOAT_EQ(eng::listener_volume(), 0.6f);
}
