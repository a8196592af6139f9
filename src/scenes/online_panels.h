// The online room's own screens, built in code and wired to its match controller: the match
// clock, the score board and the emoji board with their entry templates, the hint arrows, the
// waiting and other-player-left overlays, the rematch question, its refusal and the wait for
// the answer, and the end panels of both players inside the result canvas.
#pragma once

namespace eng {
class Engine;
}
struct PlayBuild;
class Player_Spawner;
class CountdownTimer;

// Template names of the board entries.
inline constexpr const char* kScoreEntryTemplate = "Score_Entry";
inline constexpr const char* kEmojiEntryTemplate = "Emoji_Entry";

// Registers the entry templates of the two boards.
void register_online_entries(eng::Engine& engine);
// Builds the room's HUD additions and overlays (after the flight HUD).
void build_online_hud(PlayBuild& b, Player_Spawner& match, CountdownTimer& clock);
// Puts the two end panels into the play scene's result canvas (after its dialogs).
void build_online_results(PlayBuild& b, Player_Spawner& match);
