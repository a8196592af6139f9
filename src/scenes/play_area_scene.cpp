/*
 * Builds the play scene's sky, cities, birds, wind gauge and computer-kite spawners, and joins
 * them to the camera rig, kite, HUD and dialogs made by other builders. build_play_scene sets the
 * order: steps leave their results in the PlayBuild for later ones, so the controller, camera and
 * HUD must be in place before the dialogs. Sky, cities and birds draw from one random source
 * passed by reference, so the order and number of draws decide the layout. The online room calls
 * the same builders with its own source, so a change to their draws shows there too.
 */
#include "scenes/play_area_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "flight/BirdFly.h"
#include "flight/FlyingKite.h"
#include "flight/Kite_Spawner.h"
#include "flight/MovingBird.h"
#include "flight/Player_Camera.h"
#include "flight/RandomTail_Display.h"
#include "flight/Random_Environment.h"
#include "flight/RotateSky.h"
#include "flight/Spark_Burst.h"
#include "flight/Wind_Script.h"
#include "flight/Wing_Flap.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_kit.h"
#include "play/Playarea.h"
#include "presentation/Sound_Manager.h"
#include "scenes/art/bird_art.h"
#include "scenes/art/city_art.h"
#include "scenes/art/sky_art.h"
#include "scenes/art/ui_art.h"
#include "scenes/camera_rig.h"
#include "scenes/depth_cues.h"
#include "scenes/kite_template.h"
#include "scenes/play_build.h"
#include "scenes/play_dialogs.h"
#include "scenes/play_fight_read.h"
#include "scenes/play_hud.h"
#include "scenes/play_scenery.h"
#include "scenes/sound_object.h"

namespace {

// Degrees per second the sky turns: the clouds drift, the sun barely moves.
constexpr float kSkyTurn = 0.4f;

}  // namespace

// The lower bound of 1 keeps zero from being handed out as a seed. Each call takes a draw from
// `rng`, so adding or dropping a call shifts whatever is drawn after it.
uint64_t dice_seed(eng::Random& rng) {
    return static_cast<uint64_t>(rng.range(1, 1 << 30));
}

void build_skies(eng::Scene& s, eng::Random& rng) {
    const auto& looks = art::sky_looks();
    eng::Object& dome = art::build_sky(s, rng, looks[0]);
    auto& sky = s.create("RotateSky").add<RotateSky>();
    sky.RotateSpeed = kSkyTurn;
    sky.Dice_Seed = dice_seed(rng);
    sky.Sky = dome.get<eng::MeshRenderer>();
    // Every look gets a texture of its own, the first included, though the dome was already built
    // from that one. make_sky is handed `rng`, so a new look can shift the cities and birds, which
    // draw after the skies.
    for (const art::SkyLook& l : looks) {
        eng::Material m;
        m.lit = false;
        sky.All_skybox.push_back({art::make_sky(l, rng), m});
    }
}

// Builds all the city looks up front and leaves each inactive, so none shows until it is
// activated; All_Obj lists them in the order of city_looks(). The component is returned for the
// caller to adjust, as the online room does with Online_Mode.
Random_Environment& build_environments(eng::Scene& s, eng::Random& rng) {
    auto& env = s.create("Random_Environment").add<Random_Environment>();
    env.Dice_Seed = dice_seed(rng);
    for (const art::CityLook& look : art::city_looks()) {
        std::vector<art::FlyerRoof> roof_tops;
        eng::Object& city =
            art::build_city(s, rng, {0, 0, kFlyerEyeZ}, kOwnRoofTop, look, &roof_tops);
        // The roof list belongs to this look's city alone, so the map is attached inside the loop,
        // while the list is at hand.
        attach_roof_map(city, roof_tops);
        city.set_active(false);
        env.All_Obj.push_back(&city);
    }
    return env;
}

// The spark is a child of the kite and so moves with it, set slightly off its plane at z -0.15. It
// is handed back inactive, and build_play_scene gives it to the camera as SparkParticle.
eng::Object& build_spark(eng::Scene& s, eng::Object& kite) {
    eng::Object& spark = s.create("SparkParticle", &kite);
    spark.set_local_position({0, 0, -0.15f});
    spark.add<Spark_Burst>();
    spark.set_active(false);
    return spark;
}

namespace {

// The computer kites: a spawner on every flyer's roof.
void build_spawners(eng::Scene& s) {
    const auto& roofs = art::flyer_roofs();
    for (size_t i = 0; i < roofs.size(); ++i) {
        // Names count from 1 and roofs from 0: Kite_Spawner_1 stands on roofs[0].
        eng::Object& o = s.create("Kite_Spawner_" + std::to_string(i + 1));
        o.set_position(roofs[i].top);
        o.add<Kite_Spawner>().Kite_Prefeb = kAIKiteTemplate;
    }
}

}  // namespace

void build_birds(eng::Scene& s, eng::Random& rng) {
    eng::Object& flock = s.create("Birds");
    const eng::Color dark{0.16f, 0.14f, 0.14f, 1}, pale{0.9f, 0.9f, 0.92f, 1};
    for (int i = 0; i < 6; ++i) {
        art::BirdParts b = art::build_bird(s, &flock, i % 3 == 2 ? pale : dark,
                                           rng.range(1.4f, 2.0f), "Bird_" + std::to_string(i + 1));
        // Braces make the three draws run left to right, so a seed gives the same x, y and z under
        // any compiler. As plain function arguments they could be drawn in another order.
        b.root->set_position(
            {rng.range(-120.0f, 120.0f), rng.range(22.0f, 45.0f), rng.range(45.0f, 110.0f)});
        b.root->set_euler({0, rng.range(0, 2) ? 90.0f : -90.0f, 0});
        b.root->add<BirdFly>().speed = rng.range(5.0f, 8.0f);
        auto& flap = b.root->add<Wing_Flap>();
        flap.Left_Wing = b.left_wing;
        flap.Right_Wing = b.right_wing;
        flap.Phase = rng.range(0.0f, 1.0f);
    }
    // The hovering pair bobs about its perch's height.
    eng::Object& perch = s.create("Bird_Perch", &flock);
    perch.set_position({0, 16, 70});
    // This pair takes no random draws: the birds start at (-26, 16, 70) and (34, 16, 88) in every
    // run. Their speeds of 0.7 and 1.0 keep them from bobbing in step.
    for (int i = 0; i < 2; ++i) {
        art::BirdParts b =
            art::build_bird(s, &perch, dark, 2.2f, "Hovering_Bird_" + std::to_string(i + 1));
        b.root->set_local_position({i == 0 ? -26.0f : 34.0f, 0, i * 18.0f});
        b.root->set_local_euler({-10, i == 0 ? 30.0f : -40.0f, 0});
        auto& bob = b.root->add<MovingBird>();
        bob.amplitude = 2.5f;
        bob.verticalSpeed = 0.7f + 0.3f * i;
        auto& flap = b.root->add<Wing_Flap>();
        flap.Left_Wing = b.left_wing;
        flap.Right_Wing = b.right_wing;
        flap.Beat = 1.2f;
        flap.Angle = 15;
    }
}

void build_wind(eng::Scene& s, eng::Object& hud) {
    namespace ui = eng::ui;
    // Hung from the top right corner, 32 in and 132 down. The text starts at 76 and is 210 wide,
    // so it ends at 286 of the panel's 300 units.
    eng::Object& panel = ui::panel(s, hud, "Wind_Panel", {1, 1}, {-32, -132}, {300, 70},
                                   {0.05f, 0.07f, 0.12f, 0.62f}, 20, {1, 1});
    eng::Object& arrow = ui::image(s, panel, "Wind_Arrow", art::arrow_texture(), {0, 0.5f}, {40, 0},
                                   {44, 44}, {0.75f, 0.9f, 1, 0.95f})
                             .object();
    // The arrow picture points up; the wind blows to the right unless mirrored.
    arrow.set_local_euler({0, 0, -90});

    eng::Text& t = ui::label(s, panel, "Wind_TXT", "0.00 KM/H", {0, 0.5f}, {76, 0}, {210, 60},
                             {.font = 34,
                              .align = eng::TextAlign::MiddleLeft,
                              .bold = true,
                              .shadow = true,
                              .wrap = false},
                             {0, 0.5f});
    t.object().add<Wind_Script>().Wind_Arrow = &arrow;
}

// `b` lives only for this call, so nothing built may keep a reference to it.
void build_play_area(eng::Scene& s) {
    PlayBuild b{s};
    build_play_scene(b);
}

void build_play_scene(PlayBuild& b) {
    eng::Scene& s = b.scene;
    eng::Random& rng = eng::random();
    // The scenery draws from its own source, seeded by the run's first draw: a seed keeps
    // its city and sky, and their layout, whatever else the scene comes to draw.
    eng::Random scenery(dice_seed(rng));

    // The run's sound manager lives on the first "SOUND" object; later copies vanish.
    build_sound_object(s);
    b.play = &s.create("Playarea").add<Playarea>();

    build_skies(s, scenery);
    build_environments(s, scenery);

    CameraRig rig = build_camera_rig(s);
    Player_Camera& pc = rig.camera;
    b.camera = &pc;

    art::KiteDesign design;
    eng::Object& kite = build_player_kite(s, nullptr, design);
    pc.LinePoint1 = &rig.hand;
    pc.LinePoint2 = kite.find_child("LinePoint2");
    pc.LookObj = &kite;

    build_play_hud(b, pc, *kite.get<FlyingKite>());
    pc.SparkParticle = &build_spark(s, kite);
    // build_play_hud has just filled b.hud; before that call the pointer is null.
    build_wind(s, *b.hud);
    build_fight_read(b);
    build_depth_cues(b);

    if (!b.ai_room) build_spawners(s);
    build_birds(s, scenery);
    build_play_dialogs(b);
}
