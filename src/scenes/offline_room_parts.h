// The parts of the AI room's scene, one builder each, wired to the room controller and the
// play-scene controller. Internal to src/scenes/offline_room*.cpp.
#pragma once

class Offline_Room_Manager;
struct PlayBuild;

// The two live score lines at the top of the HUD, the emoji button, its picker and the
// bubble beside the player's line.
void build_room_score_lines(PlayBuild& b, Offline_Room_Manager& room);
// The arrows at the screen's edges pointing to the computer kite's side.
void build_room_hint_arrows(PlayBuild& b, Offline_Room_Manager& room);
// The end score board (both halves, the tie badge, rematch, play with others, home) and the
// panel that waits for the rematch's answer.
void build_room_score_board(PlayBuild& b, Offline_Room_Manager& room);
