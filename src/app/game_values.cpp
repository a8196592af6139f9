#include "app/game_values.h"

#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "platform/backend/headless/value_registry.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "play/Playarea.h"

namespace {

// The player's kite, found through the live camera.
eng::Object* player_kite() {
    return Player_Camera::instance ? Player_Camera::instance->LookObj : nullptr;
}

FlyingKite* player_flight() {
    eng::Object* k = player_kite();
    return k ? k->get<FlyingKite>() : nullptr;
}

}  // namespace

void Register_Game_Values(eng::ValueRegistry& v) {
    v.add("Val_Dhil", [] { return FlyingKite::Val_Dhil; });
    v.add("Val_Khech", [] { return FlyingKite::Val_Khech; });
    v.add("TEMP_Val_Dhil", [] { return FlyingKite::TEMP_Val_Dhil; });
    v.add("TEMP_Val_Khech", [] { return FlyingKite::TEMP_Val_Khech; });
    v.add("KitePatch", [] { return FlyingKite::KitePatch; });

    v.add("distance", [] { return Player_Camera::distance; });
    v.add("distance_Limit", [] { return Player_Camera::distance_Limit; });
    v.add("TotalKite_Cutting", [] { return Player_Camera::TotalKite_Cutting; });
    v.add("Kite_LVL_Target", [] { return Player_Camera::Kite_LVL_Target; });
    v.add("Offline_AI_score", [] { return Player_Camera::Offline_AI_score; });
    v.add("Health", [] { return Player_Camera::Health; });
    v.add("Firki_Dhil", [] { return Player_Camera::Firki_Dhil ? 1.0 : 0.0; });
    v.add("Firki_Khech", [] { return Player_Camera::Firki_Khech ? 1.0 : 0.0; });

    v.add("CHK_ALERT_OPEN", [] { return Playarea::CHK_ALERT_OPEN; });
    v.add("CHK_PauseALERT_OPEN", [] { return Playarea::CHK_PauseALERT_OPEN; });
    v.add("CHK_GameOver", [] { return Playarea::CHK_GameOver; });
    v.add("CHK_ShowResult", [] { return Playarea::CHK_ShowResult; });
    v.add("timeLeft", [] { return Playarea::timeLeft; });
    v.add("timeCount", [] { return Playarea::timeCount; });
    v.add("LVL_Earn_Coin", [] { return Playarea::LVL_Earn_Coin; });

    // The player's kite (0 when there is none).
    v.add("kite_x", [] { eng::Object* k = player_kite(); return k ? k->position().x : 0.0; });
    v.add("kite_y", [] { eng::Object* k = player_kite(); return k ? k->position().y : 0.0; });
    v.add("kite_z", [] { eng::Object* k = player_kite(); return k ? k->position().z : 0.0; });
    v.add("kite_heading", [] { eng::Object* k = player_kite(); return k ? k->euler().z : 0.0; });
    v.add("kite_limit", [] { FlyingKite* f = player_flight(); return f && f->limit ? 1.0 : 0.0; });
    v.add("kite_thumka", [] { FlyingKite* f = player_flight(); return f && f->Thumka ? 1.0 : 0.0; });
    v.add("time", [] {
        eng::Engine* e = eng::Engine::current();
        return e ? e->time().frame_time() : 0.0;
    });
}
