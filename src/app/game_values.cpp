/*
 * Publishes live game state as named numbers in a value registry. Registration only stores
 * getters; each one looks up its camera, controller, scene object or manager when it is called, so
 * it can be registered before any scene exists and keeps working across scene changes. Flags
 * become 1 or 0, and a missing object gives a fallback number instead of a failure. The small
 * helpers at the top hold the lookups that several getters share.
 */
#include "app/game_values.h"

#include <algorithm>
#include <string>
#include <utility>

#include "flight/AI_FlyingKite.h"
#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "flight/Random_Environment.h"
#include "flight/RotateSky.h"
#include "flight/Texture_Change.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/headless/value_registry.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "play/Playarea.h"
#include "presentation/Sound_Manager.h"
#include "state/Loading_Script.h"
#include "state/ai_room_state.h"

namespace {

// The player's kite, found through the live camera.
eng::Object* player_kite() {
    // Null in two cases: there is no live camera, or the camera has no object to look at. Callers
    // must test for it.
    return Player_Camera::instance ? Player_Camera::instance->LookObj : nullptr;
}

FlyingKite* player_flight() {
    eng::Object* k = player_kite();
    return k ? k->get<FlyingKite>() : nullptr;
}

// The look index a renderer's dresser applied at start (0 before start or without one).
double applied_look(const eng::Object* o) {
    // Accepts null, so a caller can pass on the result of a failed lookup without a test of its
    // own.
    const Texture_Change* t = o ? o->get<Texture_Change>() : nullptr;
    return t ? t->Applied_Index() : 0.0;
}

// The first component of type T on the named object of the running scene.
template <class T>
T* scene_component(const char* name) {
    // Searches by name on every call instead of caching, so no pointer is kept from a scene that
    // has since been unloaded.
    eng::Engine* e = eng::Engine::current();
    eng::Object* o = e ? e->find(name) : nullptr;
    return o ? o->get<T>() : nullptr;
}

// Computer kites for which `pred` holds.
template <class Pred>
double count_ai(Pred pred) {
    const auto& all = AI_FlyingKite::Live();
    return static_cast<double>(std::count_if(all.begin(), all.end(), pred));
}

// The look the first live computer kite's dresser of kind `kind` applied: its kite (AI_Kite)
// or its shown flyer's clothes (AI_Character); 0 without a computer kite.
double ai_look(bool Texture_Change::*kind) {
    // `kind` points to one of the bool members of Texture_Change, which lets the same search serve
    // both kites and clothes.
    const auto& all = AI_FlyingKite::Live();
    if (all.empty()) return 0;
    double look = 0;
    // The search starts at the root of the kite's object tree, because the dressers may sit on
    // other objects than the one carrying AI_FlyingKite.
    all.front()->object().root().visit([&](eng::Object& o) {
        const Texture_Change* t = o.get<Texture_Change>();
        // A look of 0 doubles as "nothing found yet", and the visit is not cut short. Matching
        // active dressers with looks 0, 3 and 5, in visiting order, give 3. Dressers on inactive
        // objects are skipped, so a hidden flyer's clothes do not count.
        if (look == 0 && t && t->*kind && o.active_in_hierarchy()) look = t->Applied_Index();
    });
    return look;
}

}  // namespace

void Register_Game_Values(eng::ValueRegistry& v) {
    // These are static members, so the getters answer with the last stored value even when there
    // is no player kite.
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

    // Static like the camera's values above, so these do not need a Playarea instance; the getters
    // further down that go through Playarea::Instance do.
    v.add("CHK_ALERT_OPEN", [] { return Playarea::CHK_ALERT_OPEN; });
    v.add("CHK_PauseALERT_OPEN", [] { return Playarea::CHK_PauseALERT_OPEN; });
    v.add("CHK_GameOver", [] { return Playarea::CHK_GameOver; });
    v.add("CHK_ShowResult", [] { return Playarea::CHK_ShowResult; });
    v.add("timeLeft", [] { return Playarea::timeLeft; });
    v.add("timeCount", [] { return Playarea::timeCount; });
    v.add("LVL_Earn_Coin", [] { return Playarea::LVL_Earn_Coin; });
    // The play-scene controller's own state (0 without one).
    v.add("LVL_MODE_KITE_LIFE",
          [] { return Playarea::Instance ? Playarea::Instance->LVL_MODE_KITE_LIFE : 0.0; });
    v.add("Respan_Delay_TIME",
          [] { return Playarea::Instance ? Playarea::Instance->Respan_Delay_TIME : 0.0; });
    v.add("Paid_Kite_Cutting",
          [] { return Playarea::Instance ? Playarea::Instance->Paid_Kite_Cutting : 0.0; });
    v.add("watch_video_ready", [] {
        Playarea* p = Playarea::Instance;
        // Gives 1 only when the controller exists, its button is set and that button is
        // interactable; the tests run in this order so that no null pointer is followed.
        return p && p->LVL_Fail_WatchVideo_BT && p->LVL_Fail_WatchVideo_BT->interactable() ? 1.0
                                                                                           : 0.0;
    });

    // The player's kite (0 when there is none).
    v.add("kite_x", [] {
        eng::Object* k = player_kite();
        return k ? k->position().x : 0.0;
    });
    v.add("kite_y", [] {
        eng::Object* k = player_kite();
        return k ? k->position().y : 0.0;
    });
    v.add("kite_z", [] {
        eng::Object* k = player_kite();
        return k ? k->position().z : 0.0;
    });
    v.add("kite_heading", [] {
        eng::Object* k = player_kite();
        // The z component of the Euler angles, passed on as euler() gives it.
        return k ? k->euler().z : 0.0;
    });
    v.add("kite_limit", [] {
        FlyingKite* f = player_flight();
        return f && f->limit ? 1.0 : 0.0;
    });
    v.add("kite_thumka", [] {
        FlyingKite* f = player_flight();
        return f && f->Thumka ? 1.0 : 0.0;
    });
    // The kite and reel designs the flight dresses the player with (from 1; 0 without them).
    v.add("player_kite", [] {
        FlyingKite* f = player_flight();
        // The dresser is read from the object in textureObj, not from the kite object itself.
        return applied_look(f ? f->textureObj : nullptr);
    });
    v.add("player_reel", [] {
        eng::Engine* e = eng::Engine::current();
        // The reel is found by its object name, independently of the camera and the kite.
        return applied_look(e ? e->find("Firki_Obj") : nullptr);
    });
    // The computer kites and the scenery.
    v.add("AI_Kite_Count", [] { return count_ai([](AI_FlyingKite*) { return true; }); });
    v.add("AI_Patch", [] {
        // A flag, not a count: two kites with AI_Patch at 1 still give 1.
        return count_ai([](AI_FlyingKite* k) { return k->AI_Patch == 1; }) > 0 ? 1.0 : 0.0;
    });
    v.add("AI_Kites_Cut", [] { return count_ai([](AI_FlyingKite* k) { return k->KiteCut; }); });
    // The AI room's opponent (0 outside the room) and what its computer kite wears.
    v.add("AI_Spawn_ID",
          [] { return AiRoomState::current ? AiRoomState::current->AI_Spawn_ID : 0.0; });
    v.add("AI_KITE_INDEX",
          [] { return AiRoomState::current ? AiRoomState::current->AI_KITE_INDEX : 0.0; });
    v.add("AI_Character_Cloth_INDEX", [] {
        return AiRoomState::current ? AiRoomState::current->AI_Character_Cloth_INDEX : 0.0;
    });
    v.add("AI_Dori_INDEX",
          [] { return AiRoomState::current ? AiRoomState::current->AI_Dori_INDEX : 0.0; });
    // These two read what the dressers in the scene applied, while the AI_..._INDEX values above
    // read the room state, so the two sides can be compared.
    v.add("ai_kite", [] { return ai_look(&Texture_Change::AI_Kite); });
    v.add("ai_cloth", [] { return ai_look(&Texture_Change::AI_Character); });
    v.add("Environment", [] {
        auto* env = scene_component<Random_Environment>("Random_Environment");
        // Here -1 stands for a missing object, so a Chosen() of 0 can be told apart from it. Sky
        // follows the same rule.
        return env ? env->Chosen() : -1.0;
    });
    v.add("Sky", [] {
        auto* sky = scene_component<RotateSky>("RotateSky");
        return sky ? sky->Chosen() : -1.0;
    });
    // The router and the sound (0 when there is none).
    v.add("Loading_counter", [] {
        auto* ls = scene_component<Loading_Script>("Loading_Script");
        return ls ? ls->counter : 0.0;
    });
    v.add("listener_volume", [] { return eng::listener_volume(); });
    v.add("sound_voices", [] {
        eng::AudioSystem* a = eng::audio_system();
        return a ? static_cast<double>(a->voice_count()) : 0.0;
    });
    // Each music source of the sound manager: "BG_Sound_volume", "BG_Sound_playing", ...
    using Field = eng::AudioSource* Sound_Manager::*;
    // One row gives two values, so a further music source needs only its name and member pointer
    // here.
    const std::pair<const char*, Field> music[] = {
        {"BG_Sound", &Sound_Manager::BG_Sound},
        {"Playarea_BG", &Sound_Manager::Playarea_BG},
        {"Chield_BG_Sound", &Sound_Manager::Chield_BG_Sound},
        {"WindSound", &Sound_Manager::WindSound},
        {"BirdSound", &Sound_Manager::BirdSound},
        {"LVL_ObjectiveDialog_Music", &Sound_Manager::LVL_ObjectiveDialog_Music}};
    for (const auto& [name, field] : music) {
        // Captures the member pointer by copy, because the table is a local that is gone once
        // registration returns. The manager is looked up at each call, so both a missing manager
        // and an unset source come out as null.
        auto source = [field]() -> eng::AudioSource* {
            return Sound_Manager::instance ? Sound_Manager::instance->*field : nullptr;
        };
        v.add(std::string(name) + "_volume", [source] {
            eng::AudioSource* s = source();
            // The source's own volume field; the listener's volume is a separate value and is not
            // multiplied in.
            return s ? static_cast<double>(s->volume) : 0.0;
        });
        v.add(std::string(name) + "_playing", [source] {
            eng::AudioSource* s = source();
            return s && s->is_playing() ? 1.0 : 0.0;
        });
    }
    v.add("time", [] {
        eng::Engine* e = eng::Engine::current();
        // The engine's frame time, or 0 while no engine is current.
        return e ? e->time().frame_time() : 0.0;
    });
}
