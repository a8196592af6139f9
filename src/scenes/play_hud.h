// The flight HUD of the play scene: line length, speed figures, cut counter, the
// patch bar, the Dhil, Khech and reset buttons and the joystick, wired to the
// player's camera and kite. Objects are named after the fields and handlers they
// serve, so scripts and people can find them.
#pragma once

#include <functional>

struct PlayBuild;
class Player_Camera;
class FlyingKite;

// Builds the HUD canvas into `b.scene`, fills the camera's HUD fields and hands the
// canvas and its movable controls on through `b`.
void build_play_hud(PlayBuild& b, Player_Camera& camera, FlyingKite& kite);
// The same for a scene whose kite is spawned later: the Dhil and Khech buttons tap the kite
// the camera looks at.
void build_play_hud(PlayBuild& b, Player_Camera& camera);
// The same with the Dhil and Khech buttons calling `on_dhil` and `on_khech`.
void build_play_hud(PlayBuild& b, Player_Camera& camera, std::function<void()> on_dhil,
                    std::function<void()> on_khech);
