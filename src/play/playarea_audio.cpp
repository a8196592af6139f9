// Playarea: the pause menu's audio settings. The switches, sliders and their rules
// are those of every settings screen (presentation/audio_settings.h); this scene
// drives the play-area music and its ambience with them.
#include "platform/audio/audio_source.h"
#include "play/Playarea.h"
#include "presentation/Sound_Manager.h"
#include "presentation/audio_settings.h"

AudioSettings Playarea::audio_settings() const {
    return AudioSettings(AudioSettings::Screen::play_area, AudioSettings::widgets_of(*this));
}

void Playarea::Silence_Music_For_Result() {
    if (Sound_Manager* sm = Sound_Manager::Find()) {
        for (eng::AudioSource* s : {sm->BG_Sound, sm->Playarea_BG})
            if (s) s->volume = 0;
    }
}

void Playarea::CheckSound_Music() {
    audio_settings().apply_stored();
}

void Playarea::Sound_BT() {
    BT_ButtonSound();
    audio_settings().toggle_sound();
}

void Playarea::Music_BT() {
    BT_ButtonSound();
    audio_settings().toggle_music();
}

void Playarea::Vibrate_BT() {
    BT_ButtonSound();
    audio_settings().toggle_vibrate();
}

void Playarea::BT_Sound_Slider_Value_Set() {
    audio_settings().apply_sound_slider();
}

void Playarea::BT_Music_Slider_Value_Set() {
    audio_settings().apply_music_slider();
}

void Playarea::BT_TapSound_Slider_Value_Set() {
    audio_settings().apply_tap_slider();
}

void Playarea::BT_GameSound_Button_OnOff() {
    audio_settings().flip_sound_slider();
}

void Playarea::BT_Music_Button_OnOff() {
    audio_settings().flip_music_slider();
}

void Playarea::BT_TapSound_Button_OnOff() {
    audio_settings().flip_tap_slider();
}
