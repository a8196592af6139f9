// The run's sound manager, on the persistent object "SOUND". The first one created
// survives every scene load; copies in later scenes destroy themselves at creation.
// It also carries whether the current game is an online room, which the kite's
// fall check reads.
#pragma once

#include "platform/core/component.h"

class Sound_Manager : public eng::Behaviour {
public:
    // The kind of game last chosen.
    enum class Status { online = 0, Offline = 1 };

    // The surviving sound manager, or nullptr before the first "SOUND" object exists.
    static Sound_Manager* instance;

    // Online room or not; the home screen and the lobby set it.
    Status currentStatus = Status::Offline;

    // --- music (callers check "MUSIC" first) ---
    void BG_Play();
    void BG_Stop();
    void PlayareaBG_Sound();
    void Objective_Dialog_Music_Play();
    // --- effects (each does nothing when "SOUND" is not 0) ---
    void BT_CLICK_Sound();
    void Alert_Open_Sound();
    void BT_BUY_CLICK_Sound();
    void LVL_Complete_Sound();
    void GameOver_Sound();
    void KaipoChe_Sound();
    void Bhaibhai_Sound();
    void CoinCollect_Sound();

    void on_created() override;
    void on_destroyed() override;
};
