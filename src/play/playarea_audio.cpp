// Playarea: the in-game audio settings. "SOUND", "MUSIC" and "VIBRATE" are 0 for on
// and 1 for off; the three volumes are sliders of 0..1.
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/device/vibration.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "play/Playarea.h"
#include "presentation/Sound_Manager.h"
#include "state/PrefKeys.h"

namespace {

Sound_Manager* sound() {
    return Sound_Manager::instance;
}

float slider_value(const eng::Slider* s) {
    return s ? s->value() : 0;
}

void set_volume(eng::AudioSource* source, float v) {
    if (source) source->volume = v;
}

}  // namespace

void Playarea::Set_Ambience_Volume(float v) {
    if (Sound_Manager* sm = sound()) {
        set_volume(sm->Playarea_BG, v);
        set_volume(sm->Chield_BG_Sound, v);
        set_volume(sm->WindSound, v);
        set_volume(sm->BirdSound, v);
    }
}

void Playarea::Silence_Music_For_Result() {
    if (Sound_Manager* sm = sound()) {
        set_volume(sm->BG_Sound, 0);
        set_volume(sm->Playarea_BG, 0);
    }
}

void Playarea::set_icon(eng::Image* icon, const Picture& pic) {
    if (icon) icon->texture = pic;
}

void Playarea::CheckSound_Music() {
    eng::PrefStore& p = eng::prefs();
    set_icon(Sound, p.get_int(keys::SOUND) != 0 ? Sound_OFF : Sound_ON);
    if (p.get_int(keys::MUSIC) != 0) {
        set_icon(Music, Music_OFF);
        if (sound()) sound()->BG_Stop();
        Set_Ambience_Volume(0);
    } else {
        set_icon(Music, Music_ON);
        if (sound()) sound()->PlayareaBG_Sound();
    }
    eng::set_listener_volume(p.get_float(keys::SOUND_VOLUME));
    // Setting a slider tells its listeners when the value changes, as a player's drag would.
    if (Music_Slider) Music_Slider->set_value(p.get_float(keys::MUSIC_VOLUME));
    if (TapSound_Slider) TapSound_Slider->set_value(p.get_float(keys::TAP_SOUND_VOLUME));
    if (Game_Sound_Slider) Game_Sound_Slider->set_value(p.get_float(keys::SOUND_VOLUME));
    set_icon(BG_Music_BT, slider_value(Music_Slider) > 0 ? Button_ON_img : Button_OFF_img);
    set_icon(Tap_Sound_BT, slider_value(TapSound_Slider) > 0 ? Button_ON_img : Button_OFF_img);
    set_icon(GameplaySound_BT,
             slider_value(Game_Sound_Slider) > 0 ? Button_ON_img : Button_OFF_img);
    set_icon(Vibrate, p.get_int(keys::VIBRATE) != 0 ? Vibrate_OFF : Vibrate_ON);
}

void Playarea::Sound_BT() {
    BT_ButtonSound();
    eng::PrefStore& p = eng::prefs();
    // With the volume at 0 the button can only switch sounds on.
    if (p.get_int(keys::SOUND) == 0 && p.get_float(keys::SOUND_VOLUME) > 0) {
        p.set_int(keys::SOUND, 1);
        set_icon(Sound, Sound_OFF);
    } else {
        p.set_int(keys::SOUND, 0);
        set_icon(Sound, Sound_ON);
    }
}

void Playarea::Music_BT() {
    BT_ButtonSound();
    eng::PrefStore& p = eng::prefs();
    if (p.get_int(keys::MUSIC) == 0 && p.get_float(keys::MUSIC_VOLUME) > 0) {
        p.set_int(keys::MUSIC, 1);
        set_icon(Music, Music_OFF);
        if (sound()) sound()->BG_Stop();
        Set_Ambience_Volume(0);
    } else {
        p.set_int(keys::MUSIC, 0);
        set_icon(Music, Music_ON);
        if (sound()) sound()->PlayareaBG_Sound();
    }
}

void Playarea::Vibrate_BT() {
    BT_ButtonSound();
    eng::PrefStore& p = eng::prefs();
    if (p.get_int(keys::VIBRATE) != 0) {
        p.set_int(keys::VIBRATE, 0);
        set_icon(Vibrate, Vibrate_ON);
        eng::vibrate();
    } else {
        p.set_int(keys::VIBRATE, 1);
        set_icon(Vibrate, Vibrate_OFF);
    }
}

void Playarea::BT_Sound_Slider_Value_Set() {
    const float v = slider_value(Game_Sound_Slider);
    eng::prefs().set_float(keys::SOUND_VOLUME, v);
    eng::set_listener_volume(v);
    set_icon(GameplaySound_BT, v > 0 ? Button_ON_img : Button_OFF_img);
}

void Playarea::BT_Music_Slider_Value_Set() {
    const float v = slider_value(Music_Slider);
    eng::prefs().set_float(keys::MUSIC_VOLUME, v);
    if (Sound_Manager* sm = sound()) {
        set_volume(sm->Playarea_BG, v * 0.2f);
        set_volume(sm->Chield_BG_Sound, v * 0.2f);
        set_volume(sm->WindSound, v * 0.1f);
        set_volume(sm->BirdSound, v * 0.1f);
    }
    set_icon(BG_Music_BT, v > 0 ? Button_ON_img : Button_OFF_img);
}

void Playarea::BT_TapSound_Slider_Value_Set() {
    const float v = slider_value(TapSound_Slider);
    eng::prefs().set_float(keys::TAP_SOUND_VOLUME, v);
    if (Sound_Manager* sm = sound()) {
        set_volume(sm->BT_Sound, v);
        set_volume(sm->BT_Sound_2, v);
        set_volume(sm->BT_Buy_Sound, v);
    }
    set_icon(Tap_Sound_BT, v > 0 ? Button_ON_img : Button_OFF_img);
}

namespace {

// 0 when the slider is up, 1 when it is down; without notifying, since the caller
// applies the value itself.
void flip(eng::Slider* s) {
    if (s) s->set_value_without_notify(s->value() > 0 ? 0 : 1);
}

}  // namespace

void Playarea::BT_GameSound_Button_OnOff() {
    flip(Game_Sound_Slider);
    BT_Sound_Slider_Value_Set();
}

void Playarea::BT_Music_Button_OnOff() {
    flip(Music_Slider);
    BT_Music_Slider_Value_Set();
}

void Playarea::BT_TapSound_Button_OnOff() {
    flip(TapSound_Slider);
    BT_TapSound_Slider_Value_Set();
}
