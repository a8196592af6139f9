/*
 * Ties scene names and template keys to the functions that build them, so the engine can make each
 * one from its name. Scenes and most templates are registered here directly, while the online
 * entries and lobby templates come from helpers of their own.
 */
#include "scenes/scene_registry.h"

#include "platform/core/engine.h"
#include "scenes/home_scene.h"
#include "scenes/kite_template.h"
#include "scenes/loading_scene.h"
#include "scenes/lobby_entries.h"
#include "scenes/offline_room_scene.h"
#include "scenes/online_panels.h"
#include "scenes/online_player_template.h"
#include "scenes/online_scene.h"
#include "scenes/play_area_scene.h"

void register_scenes(eng::Engine& engine) {
    engine.register_scene("PlayArea", build_play_area);
    engine.register_scene("PlayArea_OfflineRoom", build_offline_room);
    engine.register_scene("Loading", build_loading);
    engine.register_scene("HomeScreen", build_home_screen);
    engine.register_scene("PlayArea_IND_Online", build_play_area_online);
    engine.register_template(kOnlinePlayerTemplate, build_online_player);
    register_online_entries(engine);
    // The lambda adapts a builder with an extra argument to the scene-and-parent signature; this
    // kite starts from a default KiteDesign.
    engine.register_template(kPlayerKiteTemplate,
                             [](eng::Scene& s, eng::Object* parent) -> eng::Object& {
                                 return build_player_kite(s, parent, art::KiteDesign{});
                             });
    register_lobby_templates(engine);
    engine.register_template(kAIKiteTemplate,
                             [](eng::Scene& s, eng::Object* parent) -> eng::Object& {
                                 return build_ai_kite(s, parent);
                             });
    // Uses the same builder as kAIKiteTemplate, but passes true as its third argument, so the two
    // keys must stay separate.
    engine.register_template(kRoomAIKiteTemplate,
                             [](eng::Scene& s, eng::Object* parent) -> eng::Object& {
                                 return build_ai_kite(s, parent, true);
                             });
}
