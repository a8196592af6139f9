// What a level of level mode asks of the player: the clock it starts with, the
// kites to cut and the kites (lives) the player may lose.
#pragma once

// One row of the level table.
struct Level_Target {
    float time;  // starting value of the clock, seconds
    int kites;   // kites to cut
    int lives;   // kites the player has
};

// Number of levels; the game's own buttons never go past the last.
inline constexpr int kLevelCount = 15;

// The row of level `lvl_no` (1-based); any other number plays 130 s, 3 kites, 1 life.
Level_Target Level_Table(int lvl_no);
