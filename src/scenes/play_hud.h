// The flight HUD of the play scene: line length, speed figures, cut counter, the
// patch bar, the Dhil, Khech and reset buttons and the joystick, wired to the
// player's camera and kite. Objects are named after the fields and handlers they
// serve, so scripts and people can find them.
#pragma once

namespace eng {
class Scene;
}
class Player_Camera;
class FlyingKite;

// Builds the HUD canvas and fills the camera's HUD fields.
void Build_Play_Hud(eng::Scene& scene, Player_Camera& camera, FlyingKite& kite);
