#include "scenes/online_scene.h"

#include "flight/Player_Camera.h"
#include "flight/Random_Environment.h"
#include "online/CountdownTimer.h"
#include "online/Player_Spawner.h"
#include "online/ScoreExtensions.h"
#include "online/TimeManager.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/net/multiplayer_client.h"
#include "platform/net/network_view.h"
#include "play/Playarea.h"
#include "scenes/art/city_art.h"
#include "scenes/camera_rig.h"
#include "scenes/online_panels.h"
#include "scenes/online_player_template.h"
#include "scenes/play_area_scene.h"
#include "scenes/play_build.h"
#include "scenes/play_dialogs.h"
#include "scenes/play_hud.h"
#include "scenes/play_scenery.h"
#include "scenes/sound_object.h"

namespace {

// The first seed of the scenery of the room's variants.
constexpr uint64_t kScenerySeed = 7001;

// The launch points: the player's own roof (the master's), and the two nearest flyers' roofs.
// The flyers there face the sky over the first roof, so that each player sees the other's
// kite, and their kites settle clear of the lines of the other two slots: no fight starts
// until a player steers into one.
struct Launch {
    eng::Vec3 roof_top;  // where the flyer stands
    float yaw;           // where he faces, degrees about +y
};

void build_launch_points(eng::Scene& s, Player_Spawner& m) {
    const auto& roofs = art::flyer_roofs();
    const Launch launches[3] = {
        {{0, kOwnRoofTop, kFlyerEyeZ}, 0},
        {roofs[0].top, -75},
        {roofs[1].top, 90},
    };
    for (int i = 0; i < 3; ++i) {
        const Launch& l = launches[i];
        const eng::Quat turn = eng::Quat::euler(0, l.yaw, 0);
        const eng::Vec3 eye = l.roof_top + eng::Vec3{0, kOnlineEyeHeight, 0};
        eng::Object& p = s.create("Player_POS_" + std::to_string(i));
        // The flyer's eyes stand kOnlineEyeBack behind his launch point.
        p.set_position(eye + turn * eng::Vec3{0, 0, kOnlineEyeBack});
        p.set_rotation(turn);
        m.Player_POS.push_back(&p);
    }
}

}  // namespace

void build_play_area_online(eng::Scene& s) {
    // Both players fly over the same city under the same sky, laid out alike: the scenery
    // draws from a source seeded by the room's scenery variant, not by the run.
    const int variant = ScoreExtensions::GetEnvironment_ID(eng::multiplayer().local_player());
    eng::Random scenery(kScenerySeed + static_cast<uint64_t>(variant));

    build_sound_object(s);
    PlayBuild b{s};
    b.play = &s.create("Playarea").add<Playarea>();

    // The room's networked object: the match controller and its clock.
    eng::Object& match_obj = s.create("Player_Spawner");
    match_obj.add<eng::NetworkView>().view_id = kMatchViewId;
    auto& match = match_obj.add<Player_Spawner>();
    match.player_Prefeb = kOnlinePlayerTemplate;
    auto& clock = match_obj.add<CountdownTimer>();
    match_obj.add<TimeManager>();

    build_skies(s, scenery);
    build_environments(s, scenery).Online_Mode = true;
    build_launch_points(s, match);

    // The player's camera: it waits at the own roof until the player's flyer hands it his
    // line and kite, then stands in the flyer's eyes.
    Player_Camera& pc = build_camera_rig(s).camera;
    b.camera = &pc;

    build_play_hud(b, pc);
    build_wind(s, *b.hud);
    build_online_hud(b, match, clock);
    build_birds(s, scenery);
    build_play_dialogs(b);
    build_online_results(b, match);
}
