// The parts of the play scene's dialogs, one builder per panel, sharing what they
// wire to. Internal to src/scenes/play_dialogs*.cpp.
#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"

namespace eng {
class Object;
class Scene;
class Text;
}  // namespace eng
class Player_Camera;
class Playarea;
struct Play_Build;

// What every part builds into and wires to.
struct Dialog_Build {
    eng::Scene& s;
    Playarea& play;
    Player_Camera* camera;   // the player's camera, or null
    eng::Object* hud;        // the flight HUD canvas (the play HUD, Playarea_Can)
    const Play_Build& made;  // what the play scene's builders made before the dialogs
    // Made by Build_Hud_Additions for the layout editor; null until then.
    eng::Object* tutorial_button = nullptr;  // "Tutorial_BT"
    eng::Object* pause_button = nullptr;     // "BT_Pause"
    eng::Object* rotate_left = nullptr;      // "EVE_Rotate_Left"
    eng::Object* rotate_right = nullptr;     // "EVE_Rotate_Right"
};

// A button's handler: the click sound, then `fn` of the play-scene controller.
std::function<void()> Sounded(Playarea& play, void (Playarea::*fn)());
// A close button's handler: the click sound, then `can` closes.
std::function<void()> Sounded_Close(Playarea& play, eng::Object& can);

// Clock, lives, level number, pause and help buttons on the HUD; the touch-controls canvas.
void Build_Hud_Additions(Dialog_Build& b);
// The first-play tutorial card.
void Build_Tutorial(Dialog_Build& b);
// The level objective dialog.
void Build_Objective_Dialog(Dialog_Build& b);
// The pause menu with the audio settings.
void Build_Pause_Menu(Dialog_Build& b);
// The re-flying countdown dialog.
void Build_Respawn_Dialog(Dialog_Build& b);
// The rating prompt.
void Build_Rate_Prompt(Dialog_Build& b);
// Level complete, its reward panel, the game-over result panel and the result camera.
void Build_Results(Dialog_Build& b);
// The control layout editor with a draggable copy of every movable control.
void Build_Layout_Editor(Dialog_Build& b);
// A label kept in step with what its name selects (level, cuts, coins, clock...)
// by the game's label behaviour.
eng::Text& Value_Label(Dialog_Build& b, eng::Object& parent, const std::string& name,
                       eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, float font,
                       eng::Color c = {1, 1, 1, 1});