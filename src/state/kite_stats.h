// The statistics of the player's kite in a play scene: written by the player camera (which
// derives from this) and read by the labels, the cut rules and the end sequences.
#pragma once

struct KiteStats {
    // Current line length of the player's kite (scene units; the HUD shows ×5 metres).
    static inline float distance = 0;
    // Longest line of the player's kite.
    static inline float distance_Limit = 200;
    // Kites cut by the player in the current game.
    static inline int TotalKite_Cutting = 0;
    // Kites to cut in the current level.
    static inline int Kite_LVL_Target = 5;
    // Kites cut by the computer opponent in the AI room.
    static inline int Offline_AI_score = 0;
    // The spool turns outward / inward.
    static inline bool Firki_Dhil = false;
    static inline bool Firki_Khech = false;
    // Strength of the player's kite outside online rooms; 0 or less: lost.
    static inline float Health = 100;
};
