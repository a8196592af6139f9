// The play-scene controller. Its game flags are process-wide: every behaviour of a
// play scene polls them each frame or step (there is no change notification).
#pragma once

#include "platform/core/component.h"

class Playarea : public eng::Behaviour {
public:
    // The live play-scene controller, set when it is created.
    static Playarea* Instance;
    // Nonzero: a blocking dialog or an end sequence is open; steering, new fights and end triggers stop.
    static int CHK_ALERT_OPEN;
    // Nonzero: the pause menu or the level objective dialog is open; kites hold still.
    static int CHK_PauseALERT_OPEN;
    // 1: the player's kite has been lost (cut offline); it falls.
    static int CHK_GameOver;
    // 1: an online match has ended and its result is to be paid and shown.
    static int CHK_ShowResult;
    // Seconds left on the game clock.
    static float timeLeft;
    // Seconds elapsed on the game clock.
    static float timeCount;
    // Coins earned by the last finished game.
    static int LVL_Earn_Coin;

    void on_created() override;
    void on_destroyed() override;
};
