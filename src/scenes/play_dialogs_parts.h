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
struct PlayBuild;

// What every part builds into and wires to.
struct DialogBuild {
    eng::Scene& s;
    Playarea& play;
    Player_Camera* camera;  // the player's camera, or null
    eng::Object* hud;       // the flight HUD canvas (the play HUD, Playarea_Can)
    const PlayBuild& made;  // what the play scene's builders made before the dialogs
    // Made by build_hud_additions for the layout editor; null until then.
    eng::Object* tutorial_button = nullptr;  // "Tutorial_BT"
    eng::Object* pause_button = nullptr;     // "BT_Pause"
    eng::Object* rotate_left = nullptr;      // "EVE_Rotate_Left"
    eng::Object* rotate_right = nullptr;     // "EVE_Rotate_Right"
};

// A button's handler: the click sound, then `fn` of the play-scene controller.
std::function<void()> Sounded(Playarea& play, void (Playarea::*fn)());
// A close button's handler: the click sound, then `can` closes.
std::function<void()> sounded_close(Playarea& play, eng::Object& can);

// Clock, lives, level number, pause and help buttons on the HUD; the touch-controls canvas.
void build_hud_additions(DialogBuild& b);
// The first-play tutorial card.
void build_tutorial(DialogBuild& b);
// The level objective dialog.
void build_objective_dialog(DialogBuild& b);
// The pause menu with the audio settings.
void build_pause_menu(DialogBuild& b);
// The re-flying countdown dialog.
void build_respawn_dialog(DialogBuild& b);
// The rating prompt.
void build_rate_prompt(DialogBuild& b);
// Level complete, its reward panel, the game-over result panel and the result camera.
void build_results(DialogBuild& b);
// The control layout editor with a draggable copy of every movable control.
void build_layout_editor(DialogBuild& b);
// A label kept in step with what its name selects (level, cuts, coins, clock...)
// by the game's label behaviour.
eng::Text& value_label(DialogBuild& b, eng::Object& parent, const std::string& name,
                       eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, float font,
                       eng::Color c = {1, 1, 1, 1});