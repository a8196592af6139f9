#include "scenes/scene_registry.h"

#include "platform/core/engine.h"
#include "scenes/home_scene.h"
#include "scenes/kite_template.h"
#include "scenes/loading_scene.h"
#include "scenes/play_area_scene.h"

void Register_Scenes(eng::Engine& engine) {
    engine.register_scene("PlayArea", Build_PlayArea);
    engine.register_scene("Loading", Build_Loading);
    engine.register_scene("HomeScreen", Build_HomeScreen);
    engine.register_template(kPlayerKiteTemplate,
                             [](eng::Scene& s, eng::Object* parent) -> eng::Object& {
                                 return Build_Player_Kite(s, parent, art::KiteDesign{});
                             });
    engine.register_template(kAIKiteTemplate,
                             [](eng::Scene& s, eng::Object* parent) -> eng::Object& {
                                 return Build_AI_Kite(s, parent);
                             });
}
