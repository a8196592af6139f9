// The dialogs and HUD additions of the play scene, built in code and wired to its
// Playarea: the objective dialog, the clock, lives, level and pause button of the
// HUD, the touch-controls canvas, the pause menu, the re-flying dialog, the end
// panels with the result camera, the reward panel, the rating prompt, the first-play
// tutorial and the control layout editor. Objects are named after the Playarea
// fields that refer to them and buttons after the handlers they call.
#pragma once

struct PlayBuild;

// Builds every dialog into `b.scene` and fills the fields of its Playarea (`b.play`;
// nothing without one); the HUD, player camera and kite must be built already.
void build_play_dialogs(PlayBuild& b);
