// The game flags and clock of a play scene. Every behaviour of a play scene polls them each
// frame or step (there is no change notification), so they sit here, below the kites that read
// them and the controller (`Playarea`, which derives from this) that writes them.
#pragma once

struct PlayFlags {
    // Nonzero: a blocking dialog or an end sequence is open; steering, new fights and end
    // triggers stop.
    static inline int CHK_ALERT_OPEN = 0;
    // Nonzero: the pause menu or the level objective dialog is open; kites hold still.
    static inline int CHK_PauseALERT_OPEN = 0;
    // 1: the player's kite has been lost (cut offline); it falls.
    static inline int CHK_GameOver = 0;
    // 1: an online match has ended and its result is to be paid and shown.
    static inline int CHK_ShowResult = 0;
    // Seconds left on the game clock.
    static inline float timeLeft = 300;
    // Seconds elapsed on the game clock.
    static inline float timeCount = 0;
    // Coins earned by the last finished game.
    static inline int LVL_Earn_Coin = 100;
};
