// The player's audio settings as a settings screen shows them: the sound, music and
// vibration switches with their icons, the three volume sliders with the on/off
// button beside each, and what each of them stores and does to the sound manager.
// The home screen's settings dialog and the pause menu both show them; the screen
// decides which music the switches and the music slider drive.
//
// "SOUND", "MUSIC" and "VIBRATE" are 0 for on and 1 for off; the volumes are 0..1.
// Stored settings reach the sliders without their change handlers: a handler
// writes the sources' volumes from the slider alone, and run after the music
// switch has silenced the music it would bring it back.
#pragma once

#include <memory>

namespace eng {
class Image;
class Slider;
class Texture;
}  // namespace eng

class AudioSettings {
  public:
    using Picture = std::shared_ptr<const eng::Texture>;

    // The screen the widgets are on.
    enum class Screen {
        // The menus: the menu music; the switches flip whatever the volumes, "SOUND" is
        // mirrored into "CAR_SOUND", and the tap volume also sets the coin sound.
        home,
        // A play scene's pause menu: the play-area music and its ambience; a switch can
        // turn sound or music off only while its volume is above 0.
        play_area,
    };

    // The screen's widgets and textures; a missing widget's step is skipped.
    struct Widgets {
        eng::Image* Sound = nullptr;
        eng::Image* Music = nullptr;
        eng::Image* Vibrate = nullptr;
        Picture Sound_ON, Sound_OFF, Music_ON, Music_OFF, Vibrate_ON, Vibrate_OFF;
        eng::Slider* Music_Slider = nullptr;
        eng::Slider* TapSound_Slider = nullptr;
        eng::Slider* Game_Sound_Slider = nullptr;
        // The on/off buttons of the music, tap and game-sound sliders.
        eng::Image* BG_Music_BT = nullptr;
        eng::Image* Tap_Sound_BT = nullptr;
        eng::Image* GameplaySound_BT = nullptr;
        Picture Button_ON_img, Button_OFF_img;
    };

    // The widgets of a screen whose own fields carry the names above (the home
    // screen and the play-scene controller both do).
    template <class Owner>
    static Widgets widgets_of(const Owner& o) {
        return {o.Sound,         o.Music,        o.Vibrate,          o.Sound_ON,
                o.Sound_OFF,     o.Music_ON,     o.Music_OFF,        o.Vibrate_ON,
                o.Vibrate_OFF,   o.Music_Slider, o.TapSound_Slider,  o.Game_Sound_Slider,
                o.BG_Music_BT,   o.Tap_Sound_BT, o.GameplaySound_BT, o.Button_ON_img,
                o.Button_OFF_img};
    }

    // The settings of `screen` shown on `widgets`.
    AudioSettings(Screen screen, Widgets widgets) : screen_(screen), w_(std::move(widgets)) {}

    // Icons, sliders, the listener volume and the screen's music from the store.
    void apply_stored() const;

    // Sound effects, music and vibration on/off (the callers play the click).
    void toggle_sound() const;
    void toggle_music() const;
    void toggle_vibrate() const;

    // Store a slider's value and give it to the sources it drives; its button follows.
    void apply_sound_slider() const;
    void apply_music_slider() const;
    void apply_tap_slider() const;

    // Flip a slider between 0 (when above 0) and 1, then apply it.
    void flip_sound_slider() const;
    void flip_music_slider() const;
    void flip_tap_slider() const;

    // The play-area music and its three ambience sources at volume `v`.
    static void set_play_area_music_volume(float v);

  private:
    // The screen's music on (true) or off, as the music switch and the stored
    // setting turn it.
    void play_music(bool on) const;
    // The on/off button of `slider` shows whether its value is above 0.
    void show_button(eng::Image* button, const eng::Slider* slider) const;
    // The click, alert and purchase sources (and on the home screen the coin sound)
    // at volume `v`.
    void set_tap_volume(float v) const;

    Screen screen_;
    Widgets w_;
};
