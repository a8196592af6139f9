/*
 * Publishes the state of an online match as named numbers that scripts can read. Registration only
 * stores getters; the spawner, the players and the kites are looked up again when a value is read,
 * so the names can be registered before a match exists and no object pointer is kept between
 * reads. A getter that finds no match or kite answers with a fallback number, 0 or -1, instead of
 * failing.
 */
#include "app/match_values.h"

#include <string>

#include "flight/FlyingKite.h"
#include "online/CountdownTimer.h"
#include "online/Player_Spawner.h"
#include "online/ScoreExtensions.h"
#include "platform/backend/headless/value_registry.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/net/multiplayer_client.h"
#include "platform/net/network_view.h"
#include "platform/render/camera.h"

namespace {

// The kite of the local (`mine`) or the other player, or nullptr.
FlyingKite* kite(bool mine) {
    Player_Spawner* m = Player_Spawner::instance;
    if (!m) return nullptr;
    for (eng::Object* p : m->all_player()) {
        const eng::NetworkView* v = p->get<eng::NetworkView>();
        // The kite sits on the player object's child at index 2, so moving that child in the
        // prefab breaks every kite value. Players without a network view or without that child are
        // skipped.
        if (v && v->is_mine() == mine && p->child(2)) return p->child(2)->get<FlyingKite>();
    }
    return nullptr;
}

// The score of the local (`mine`) or the other player in the room.
double score(bool mine) {
    for (const eng::NetPlayer& p : eng::multiplayer().players())
        if (p.is_local == mine) return ScoreExtensions::GetScore(p);
    // Nobody matching reads as 0, which a script cannot tell from a real score of zero.
    return 0;
}

// Turns a field reader into a getter that searches for the kite on each read and gives -1 when
// there is none. Both captures are copies, because the getter outlives this call.
template <class F>
eng::ValueRegistry::Getter of_kite(bool mine, F field) {
    return [mine, field] {
        FlyingKite* k = kite(mine);
        return k ? static_cast<double>(field(*k)) : -1.0;
    };
}

// 1 when the other player's kite is drawn on this screen (in front of the camera, inside
// the canvas).
double other_kite_on_screen() {
    FlyingKite* k = kite(false);
    eng::Engine* e = eng::Engine::current();
    eng::Camera* cam = e ? eng::Camera::drawing(*e) : nullptr;
    if (!k || !cam) return 0;
    auto at = cam->world_to_canvas(k->object().position());
    // An empty projection counts as off screen. The canvas edges are included: x = 1920 still
    // gives 1, x = 1921 gives 0.
    return at && at->x >= 0 && at->x <= 1920 && at->y >= 0 && at->y <= 1080 ? 1 : 0;
}

float axis(eng::Vec3 v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

}  // namespace

void register_match_values(eng::ValueRegistry& v) {
    v.add("match_players", [] {
        Player_Spawner* m = Player_Spawner::instance;
        return m ? static_cast<double>(m->all_player().size()) : 0.0;
    });
    v.add("match_span_id", [] {
        Player_Spawner* m = Player_Spawner::instance;
        return m ? static_cast<double>(m->Span_ID) : -1.0;
    });
    v.add("match_score_local", [] { return score(true); });
    v.add("match_score_other", [] { return score(false); });
    v.add("match_time_left", [] {
        Player_Spawner* m = Player_Spawner::instance;
        // A timer that is not running also reads as -1, so a script can tell it from a clock that
        // has run down to 0.
        if (!m || !m->Timer || !m->Timer->isTimerRunning) return -1.0;
        return static_cast<double>(m->Timer->Remaining());
    });
    v.add("match_game_over", [] {
        Player_Spawner* m = Player_Spawner::instance;
        return m && m->Timer && m->Timer->gameIsOver ? 1.0 : 0.0;
    });
    v.add("match_other_kite_on_screen", other_kite_on_screen);
    v.add("kite_patch_local", of_kite(true, [](FlyingKite& k) { return k.IS_KITE_PATCH; }));
    v.add("kite_patch_other", of_kite(false, [](FlyingKite& k) { return k.IS_KITE_PATCH; }));
    v.add("kite_dead_local", of_kite(true, [](FlyingKite& k) { return k.isDeath ? 1 : 0; }));
    v.add("kite_dead_other", of_kite(false, [](FlyingKite& k) { return k.isDeath ? 1 : 0; }));
    v.add("kite_health_local", of_kite(true, [](FlyingKite& k) { return k.Health; }));
    v.add("kite_health_other", of_kite(false, [](FlyingKite& k) { return k.Health; }));
    v.add("net_time", [] { return eng::multiplayer().network_time(); });
    // Where each kite is drawn on this screen's world (a copy: where its poses put it).
    const char* axes[3] = {"x", "y", "z"};
    // Registers six values, kite_local_x to kite_other_z. The index is captured by value, since
    // the loop variable is gone by the time a getter runs.
    for (int i = 0; i < 3; ++i) {
        v.add(std::string("kite_local_") + axes[i],
              of_kite(true, [i](FlyingKite& k) { return axis(k.object().position(), i); }));
        v.add(std::string("kite_other_") + axes[i],
              of_kite(false, [i](FlyingKite& k) { return axis(k.object().position(), i); }));
    }
}
