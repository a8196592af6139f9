/*
 * Assigns literals that repeat the field initialisers in the three state headers, so a changed
 * default or a new field there needs the same change here.
 */
#include "state/PlayState.h"

#include "state/flight_values.h"
#include "state/kite_stats.h"
#include "state/play_flags.h"

void Reset_Shared_Play_State() {
    PlayFlags::CHK_ALERT_OPEN = 0;
    PlayFlags::CHK_PauseALERT_OPEN = 0;
    PlayFlags::CHK_GameOver = 0;
    PlayFlags::CHK_ShowResult = 0;
    PlayFlags::timeLeft = 300;
    PlayFlags::timeCount = 0;
    PlayFlags::LVL_Earn_Coin = 100;

    KiteStats::distance = 0;
    KiteStats::distance_Limit = 200;
    KiteStats::TotalKite_Cutting = 0;
    KiteStats::Kite_LVL_Target = 5;
    KiteStats::Offline_AI_score = 0;
    KiteStats::Firki_Dhil = false;
    KiteStats::Firki_Khech = false;
    KiteStats::Health = 100;

    AiKiteLimits::distance_Limit = 200;

    // Covers both strengths and their peaks but not KitePatch, hence the line after it.
    FlightValues::rest_strengths();
    FlightValues::KitePatch = 0;
}
