/*
 * Holds two callbacks in function-local statics, built at first use, so no start-up order between
 * source files matters.
 */
#include "state/sound_cues.h"

#include <utility>

void SoundCues::install(std::function<void()> click_cue, std::function<void()> music_cue) {
    click() = std::move(click_cue);
    menu_music() = std::move(music_cue);
}

void SoundCues::play_click() {
    // Calling an empty std::function throws std::bad_function_call, hence the test.
    if (click()) click()();
}

void SoundCues::play_menu_music() {
    if (menu_music()) menu_music()();
}

std::function<void()>& SoundCues::click() {
    static std::function<void()> cue;
    return cue;
}

std::function<void()>& SoundCues::menu_music() {
    static std::function<void()> cue;
    return cue;
}
