// The flight HUD of the play scene: line length, speed figures, cut counter, the
// patch bar, the Dhil, Khech and reset buttons and the joystick, wired to the
// player's camera and kite. Objects are named after the fields and handlers they
// serve, so scripts and people can find them.
#pragma once

struct PlayBuild;
class Player_Camera;
class FlyingKite;

// Builds the HUD canvas into `b.scene`, fills the camera's HUD fields and hands the
// canvas and its movable controls on through `b`.
void build_play_hud(PlayBuild& b, Player_Camera& camera, FlyingKite& kite);
