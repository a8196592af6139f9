/*
 * Instantiates the computer-kite template at a given place and hands the new kite a pointer back
 * to this spawner. The scene's first kite goes to the spawner's own pose, while the AI-room
 * variant picks a side through the shared room state. Callers get null when no kite could be made.
 */
#include "flight/Kite_Spawner.h"

#include "flight/AI_FlyingKite.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "state/ai_room_state.h"

void Kite_Spawner::on_start() {
    Re_instantiate_Kite();
}

AI_FlyingKite* Kite_Spawner::spawn_at(const eng::Object* place) {
    eng::Engine* e = eng::Engine::current();
    if (!e) return nullptr;
    eng::Object* root = e->instantiate(Kite_Prefeb, place->position(), place->rotation());
    if (!root) return nullptr;
    // The kite component may sit below the template's root; without one the root still stays in
    // the scene.
    AI_FlyingKite* kite = root->get_in_children<AI_FlyingKite>();
    if (kite) kite->Re_Generate_POS = this;
    return kite;
}

AI_FlyingKite* Kite_Spawner::Re_instantiate_Kite() {
    return spawn_at(&object());
}

AI_FlyingKite* Kite_Spawner::Re_instantiate_Kite_Offline_Room() {
    AiRoomState* room = AiRoomState::current;
    if (!room) return nullptr;
    const int slot = eng::random().range(0, 2);
    // The drawn side is recorded even when the kite falls back to the spawner's position.
    room->AI_Spawn_ID = slot;
    // A room without that side still gets its kite, here at the spawner.
    const eng::Object* place = slot < static_cast<int>(room->AI_POS.size()) && room->AI_POS[slot]
                                   ? room->AI_POS[slot]
                                   : &object();
    AI_FlyingKite* kite = spawn_at(place);
    room->Show_AI_Hint_Arrow();
    return kite;
}
