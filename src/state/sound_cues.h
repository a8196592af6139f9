// The two sounds the router and the back key ask for. The sound manager sits above this folder
// (it reads the keys and the play state kept here), so it hands its cues down when it is created
// and takes them back when it goes; until then, or without one, a cue is silent.
#pragma once

#include <functional>

class SoundCues {
  public:
    // Installs what the cues play; empty functions make them silent again.
    static void install(std::function<void()> click, std::function<void()> menu_music);
    // A button click.
    static void play_click();
    // The menu music, from its start.
    static void play_menu_music();

  private:
    static std::function<void()>& click();
    static std::function<void()>& menu_music();
};
