// What the builders of the play scene hand each other: the scene's controller and
// camera, and the flight HUD's canvas and movable controls. build_play_area fills
// the first part, build_play_hud the HUD's, and build_play_dialogs wires to both.
#pragma once

#include "platform/ui/canvas.h"

namespace eng {
class Object;
class Scene;
}  // namespace eng

class Playarea;
class Player_Camera;

// The lowest a touch control's edge may stand, in canvas units above the bottom edge:
// clear of the banner the objective dialog and the end screens show, with a finger's
// margin, so no control is ever under the ad.
inline constexpr float kControlsFloor = eng::kBannerStripHeight + 24;

struct PlayBuild {
    eng::Scene& scene;
    // The AI room: its computer kite stands on the room's own sides rather than on every
    // roof, and its end score board takes the place of the game-over panel.
    bool ai_room = false;
    Playarea* play = nullptr;         // "Playarea"
    Player_Camera* camera = nullptr;  // on "Player_Camera"
    // Made by build_play_hud.
    eng::Object* hud = nullptr;        // "HUD", the flight HUD canvas
    eng::Object* joystick = nullptr;   // "M_Joystic", the joystick's zone
    eng::Object* dhil = nullptr;       // "BT_TAP_Dhil"
    eng::Object* khech = nullptr;      // "BT_TAP_Khech"
    eng::Object* cut_panel = nullptr;  // "Cut_Panel"
    eng::Object* reset = nullptr;      // "BT_RESET_Button"
};
