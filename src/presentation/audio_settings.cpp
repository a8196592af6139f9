/*
 * Connects the stored audio and vibration settings with the widgets of a settings panel and the
 * sound manager's sources. Opening state flows from the store to icons, sliders and volumes; a
 * switch or slider flows the other way, saving its value first and then updating sound and
 * picture. The switches store 0 for on and 1 for off, while the volumes are separate keys. The
 * home screen and the play area share this code, and the screen decides which sources are touched
 * and whether the car sound key follows. Widgets and sources may be missing and are then skipped.
 */
#include "presentation/audio_settings.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/device/vibration.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "presentation/Sound_Manager.h"
#include "state/PrefKeys.h"

namespace {

void show_picture(eng::Image* icon, const AudioSettings::Picture& pic) {
    if (icon) icon->texture = pic;
}

void set_volume(eng::AudioSource* s, float v) {
    if (s) s->volume = v;
}

// A missing slider reads as 0, which show_button draws as off.
float value_of(const eng::Slider* s) {
    return s ? s->value() : 0.0f;
}

// A stored volume onto a slider, without its change handler.
void restore(eng::Slider* s, float v) {
    if (s) s->set_value_without_notify(v);
}

// 0 when the slider is up, 1 when it is down; the caller applies the value itself.
void flip(eng::Slider* s) {
    // The old position is not remembered: a slider at 0.3 flips to 0, and the next flip takes it
    // to 1.
    if (s) s->set_value_without_notify(s->value() > 0 ? 0.0f : 1.0f);
}

}  // namespace

// --- the stored settings ---

void AudioSettings::apply_stored() const {
    eng::PrefStore& p = eng::prefs();
    const bool sound_on = p.get_int(keys::SOUND) == 0;
    show_picture(w_.Sound, sound_on ? w_.Sound_ON : w_.Sound_OFF);
    if (screen_ == Screen::home) p.set_int(keys::CAR_SOUND, sound_on ? 0 : 1);

    const bool music_on = p.get_int(keys::MUSIC) == 0;
    show_picture(w_.Music, music_on ? w_.Music_ON : w_.Music_OFF);
    // In the play area with music on, this draws a track and starts the sources again, so calling
    // apply_stored has an audible effect there.
    play_music(music_on);

    eng::set_listener_volume(p.get_float(keys::SOUND_VOLUME));
    restore(w_.Music_Slider, p.get_float(keys::MUSIC_VOLUME));
    restore(w_.TapSound_Slider, p.get_float(keys::TAP_SOUND_VOLUME));
    restore(w_.Game_Sound_Slider, p.get_float(keys::SOUND_VOLUME));
    // The menus also hand the stored tap volume to the click sources; a play scene
    // finds them as the menus left them.
    if (screen_ == Screen::home) set_tap_volume(p.get_float(keys::TAP_SOUND_VOLUME));
    // The buttons take their picture from the slider positions, so this must come after the
    // sliders are restored.
    show_button(w_.BG_Music_BT, w_.Music_Slider);
    show_button(w_.Tap_Sound_BT, w_.TapSound_Slider);
    show_button(w_.GameplaySound_BT, w_.Game_Sound_Slider);

    show_picture(w_.Vibrate, p.get_int(keys::VIBRATE) == 0 ? w_.Vibrate_ON : w_.Vibrate_OFF);
}

// --- switches ---

void AudioSettings::toggle_sound() const {
    eng::PrefStore& p = eng::prefs();
    // This holds what the press will do, not the present state: a stored 0 means sounds are on, so
    // the press turns them off.
    bool switch_off = p.get_int(keys::SOUND) == 0;
    // In play, with the volume at 0 the switch can only turn sounds on.
    if (screen_ == Screen::play_area)
        switch_off = switch_off && p.get_float(keys::SOUND_VOLUME) > 0;
    p.set_int(keys::SOUND, switch_off ? 1 : 0);
    if (screen_ == Screen::home) p.set_int(keys::CAR_SOUND, switch_off ? 1 : 0);
    show_picture(w_.Sound, switch_off ? w_.Sound_OFF : w_.Sound_ON);
}

void AudioSettings::toggle_music() const {
    eng::PrefStore& p = eng::prefs();
    bool switch_off = p.get_int(keys::MUSIC) == 0;
    // With the switch on but the volume at 0, the press stores 0 again and shows the on picture.
    // The stored volume itself is not raised here.
    if (screen_ == Screen::play_area)
        switch_off = switch_off && p.get_float(keys::MUSIC_VOLUME) > 0;
    // Stored before play_music, because PlayareaBG_Sound reads this key again; with the old 1
    // still there it would not start the play-area sources.
    p.set_int(keys::MUSIC, switch_off ? 1 : 0);
    show_picture(w_.Music, switch_off ? w_.Music_OFF : w_.Music_ON);
    play_music(!switch_off);
}

void AudioSettings::toggle_vibrate() const {
    eng::PrefStore& p = eng::prefs();
    if (p.get_int(keys::VIBRATE) != 0) {
        p.set_int(keys::VIBRATE, 0);
        show_picture(w_.Vibrate, w_.Vibrate_ON);
        // One buzz tells the player it works.
        eng::vibrate();
    } else {
        p.set_int(keys::VIBRATE, 1);
        show_picture(w_.Vibrate, w_.Vibrate_OFF);
    }
}

void AudioSettings::play_music(bool on) const {
    Sound_Manager* sm = Sound_Manager::Find();
    // Without a manager no source changes, but the callers' stored switch and picture still hold.
    if (!sm) return;
    if (screen_ == Screen::home) {
        if (on)
            sm->BG_Play();
        else
            sm->BG_Stop();
        return;
    }
    if (on) {
        sm->PlayareaBG_Sound();
    } else {
        sm->BG_Stop();
        // BG_Stop covers the menu and dialog music, so the play-area sources need muting
        // separately.
        set_play_area_music_volume(0);
    }
}

// Sets one volume on all four sources, without the shares used in normal play, so it suits muting.
// The dialog music is not included.
void AudioSettings::set_play_area_music_volume(float v) {
    if (Sound_Manager* sm = Sound_Manager::Find()) {
        for (eng::AudioSource* s :
             {sm->Playarea_BG, sm->Chield_BG_Sound, sm->WindSound, sm->BirdSound})
            set_volume(s, v);
    }
}

// --- sliders ---

void AudioSettings::apply_sound_slider() const {
    const float v = value_of(w_.Game_Sound_Slider);
    eng::prefs().set_float(keys::SOUND_VOLUME, v);
    eng::set_listener_volume(v);
    show_button(w_.GameplaySound_BT, w_.Game_Sound_Slider);
}

void AudioSettings::apply_music_slider() const {
    const float v = value_of(w_.Music_Slider);
    eng::prefs().set_float(keys::MUSIC_VOLUME, v);
    if (Sound_Manager* sm = Sound_Manager::Find()) {
        // The same shares of "MUSIC_VOLUME" as the sound manager plays them at.
        if (screen_ == Screen::home) {
            set_volume(sm->BG_Sound, v * 0.5f);
        } else {
            set_volume(sm->Playarea_BG, v * 0.2f);
            set_volume(sm->Chield_BG_Sound, v * 0.2f);
            set_volume(sm->WindSound, v * 0.1f);
            set_volume(sm->BirdSound, v * 0.1f);
        }
    }
    show_button(w_.BG_Music_BT, w_.Music_Slider);
}

void AudioSettings::apply_tap_slider() const {
    const float v = value_of(w_.TapSound_Slider);
    eng::prefs().set_float(keys::TAP_SOUND_VOLUME, v);
    set_tap_volume(v);
    show_button(w_.Tap_Sound_BT, w_.TapSound_Slider);
}

void AudioSettings::flip_sound_slider() const {
    // Without this return, a missing slider would read as 0 and apply_sound_slider would store
    // that as the volume. The music and tap versions guard the same way.
    if (!w_.Game_Sound_Slider) return;
    flip(w_.Game_Sound_Slider);
    // The flip does not notify the slider's handler, so the new value has to be stored and applied
    // by this call.
    apply_sound_slider();
}

void AudioSettings::flip_music_slider() const {
    if (!w_.Music_Slider) return;
    flip(w_.Music_Slider);
    apply_music_slider();
}

void AudioSettings::flip_tap_slider() const {
    if (!w_.TapSound_Slider) return;
    flip(w_.TapSound_Slider);
    apply_tap_slider();
}

// The picture follows the slider's position, not the on/off switch: any value above 0 shows as on.
void AudioSettings::show_button(eng::Image* button, const eng::Slider* slider) const {
    show_picture(button, value_of(slider) > 0 ? w_.Button_ON_img : w_.Button_OFF_img);
}

void AudioSettings::set_tap_volume(float v) const {
    Sound_Manager* sm = Sound_Manager::Find();
    if (!sm) return;
    for (eng::AudioSource* s : {sm->BT_Sound, sm->BT_Sound_2, sm->BT_Buy_Sound}) set_volume(s, v);
    // Coins share the tap volume on the home screen; elsewhere their volume is left as it was.
    if (screen_ == Screen::home) set_volume(sm->Coin_Collect, v);
}
