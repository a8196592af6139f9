#include "state/PlayState.h"

#include "flight/AI_FlyingKite.h"
#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "play/Playarea.h"

void Reset_Shared_Play_State() {
    Playarea::CHK_ALERT_OPEN = 0;
    Playarea::CHK_PauseALERT_OPEN = 0;
    Playarea::CHK_GameOver = 0;
    Playarea::CHK_ShowResult = 0;
    Playarea::timeLeft = 300;
    Playarea::timeCount = 0;
    Playarea::LVL_Earn_Coin = 100;

    Player_Camera::distance = 0;
    Player_Camera::distance_Limit = 200;
    Player_Camera::TotalKite_Cutting = 0;
    Player_Camera::Kite_LVL_Target = 5;
    Player_Camera::Offline_AI_score = 0;
    Player_Camera::Firki_Dhil = false;
    Player_Camera::Firki_Khech = false;
    Player_Camera::Health = 100;

    AI_FlyingKite::distance_Limit = 200;

    FlyingKite::Val_Dhil = 10;
    FlyingKite::Val_Khech = 10;
    FlyingKite::TEMP_Val_Dhil = 0;
    FlyingKite::TEMP_Val_Khech = 0;
    FlyingKite::KitePatch = 0;
}
