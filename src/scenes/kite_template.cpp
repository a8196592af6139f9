#include "scenes/kite_template.h"

#include <string>

#include "flight/AI_FlyingKite.h"
#include "flight/Flyer_Animator.h"
#include "flight/FlyingKite.h"
#include "flight/RandomTail_Display.h"
#include "flight/Rotation_Kite.h"
#include "flight/Rotation_Kite_Loop.h"
#include "flight/Texture_Change.h"
#include "flight/Wing_Flap.h"
#include "flight/kite_cut_detection.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/art/flyer_art.h"
#include "scenes/art/reel_art.h"
#include "scenes/depth_cues.h"

namespace {

// Drawn larger than their colliders: a kite far out on its line must still read as
// a kite, and a computer kite flies farther out than the player's.
constexpr float kPlayerKiteScale = 1.5f;
constexpr float kAIKiteScale = 3.4f;
// The computer kite starts ahead of and above its flyer's hand.
const eng::Vec3 kAIKiteStart{0.4f, 3.5f, 4.0f};
// Flyers on far roofs are drawn a little larger than life.
constexpr float kFlyerScale = 1.3f;
// A computer kite's soft shadow on a roof is about as wide as its drawn sail.
constexpr float kAIShadowSize = 2.6f;

// The tail, the tassels of the animated kite and the cloth under a kite's visual.
struct KiteDress {
    eng::Object* cloth = nullptr;
    Texture_Change* looks = nullptr;
    eng::Object* tail = nullptr;
    RandomTail_Display* tails = nullptr;
};

KiteDress dress_kite(eng::Scene& s, eng::Object& visual, const art::KiteDesign& design) {
    KiteDress d;
    eng::Object& cloth = s.create("Kite_Cloth", &visual);
    cloth.add<eng::MeshRenderer>(art::make_kite_sail(design), eng::Material{});
    d.cloth = &cloth;
    auto& looks = cloth.add<Texture_Change>();
    looks.New_Matirial = kite_sail_looks(1);
    looks.New_Matirial_Mode2 = kite_sail_looks(2);
    d.looks = &looks;

    // Kite 10 of the first set flutters two tassels from its side corners.
    eng::Object& tassels = s.create("India_Kite_10_Anim", &visual);
    auto& flap = tassels.add<Wing_Flap>();
    flap.Beat = 1.6f;
    flap.Angle = 25;
    for (float side : {-1.0f, 1.0f}) {
        eng::Object& t = s.create(side < 0 ? "Tassel_L" : "Tassel_R", &tassels);
        t.set_local_position({side * art::kKiteHalfWidth, art::kKiteWaist, -0.01f});
        t.add<eng::MeshRenderer>(art::make_kite_tassel({1.0f, 0.84f, 0.2f, 1}), eng::Material{});
        (side < 0 ? flap.Left_Wing : flap.Right_Wing) = &t;
    }
    tassels.set_active(false);
    looks.India_Kite_10_Anim = &tassels;

    // The tail table is written for a kite ten times this size: its space is scaled down.
    eng::Object& space = s.create("Tail_Space", &visual);
    space.set_local_scale({0.1f, 0.1f, 0.1f});
    eng::Object& tail = s.create("Kite_Tail", &space);
    tail.set_local_position(RandomTail_Display::Tail_Position(0, false));
    tail.set_local_scale({10, 10, 10});
    auto& tails = tail.add<RandomTail_Display>();
    for (int i = 0; i < art::kKiteTails; ++i) {
        eng::Object& t = s.create("Tail_" + std::to_string(i), &tail);
        t.add<eng::MeshRenderer>(art::make_kite_tail(i), eng::Material{});
        tails.All_Tail_Obj.push_back(&t);
    }
    d.tail = &tail;
    d.tails = &tails;
    return d;
}

std::vector<Surface_Look> clothing_looks() {
    std::vector<Surface_Look> out;
    for (eng::Color c : art::clothing_colours()) {
        eng::Material m;
        m.color = c;
        out.push_back({nullptr, m});
    }
    return out;
}

}  // namespace

const std::vector<Surface_Look>& kite_sail_looks(int set) {
    static const auto build = [](int s) {
        std::vector<Surface_Look> out;
        for (const art::KiteDesign& d : art::kite_designs(s))
            out.push_back({art::make_kite_sail(d), eng::Material{}});
        return out;
    };
    static const std::vector<Surface_Look> first = build(1), second = build(2);
    return set == 1 ? first : second;
}

const std::vector<Surface_Look>& spool_looks(bool far) {
    static const auto build = [](bool light) {
        std::vector<Surface_Look> out;
        for (art::SpoolLook l : art::spool_looks()) {
            // A spool on a far roof is a few pixels: fewer sides and spokes.
            if (light) l.spoke_count = 2;
            out.push_back({art::make_spool(l, light ? 6 : 16), {}});
        }
        return out;
    };
    static const std::vector<Surface_Look> near = build(false), light = build(true);
    return far ? light : near;
}

eng::Object& build_player_kite(eng::Scene& scene, eng::Object* parent,
                               const art::KiteDesign& design) {
    eng::Object& kite = scene.create("Kite", parent);
    kite.set_tag("Player");
    auto& body = kite.add<eng::RigidBody>();
    body.set_use_gravity(false);  // only a cut kite falls
    kite.add<eng::BoxCollider>().set_size({0.9f, 0.9f, 0.1f});
    auto& fk = kite.add<FlyingKite>();
    kite.add<Rotation_Kite>();

    // Children in a fixed order: 0 the visual (cloth, tail), 1 the line end.
    eng::Object& visual = scene.create("Kite_Visual", &kite);
    visual.add<Rotation_Kite_Loop>();
    visual.set_local_scale({kPlayerKiteScale, kPlayerKiteScale, kPlayerKiteScale});
    KiteDress dress = dress_kite(scene, visual, design);
    dress.looks->Player_Kite = true;
    fk.textureObj = dress.cloth;
    fk.tail = dress.tail;

    eng::Object& end = scene.create("LinePoint2", &kite);
    end.set_local_position({0, 0.02f, 0});
    return kite;
}

eng::Object& build_ai_kite(eng::Scene& s, eng::Object* parent, bool offline_room_ai) {
    eng::Object& root = s.create("AI_Kite_Root", parent);

    // The kite first, so the flyers and the line can point at it.
    eng::Object& kite = s.create("AI_Kite", &root);
    kite.set_local_position(kAIKiteStart);
    // Not tagged "Player": a computer kite crossing another's line starts no fight.
    kite.set_tag("AI_Kite");
    kite.add<eng::RigidBody>().set_use_gravity(false);
    kite.add<eng::BoxCollider>().set_size({1.5f, 1.5f, 0.1f});
    auto& ai = kite.add<AI_FlyingKite>();
    ai.Offline_Room_AI = offline_room_ai;
    eng::Object& visual = s.create("Kite_Visual", &kite);
    visual.add<Rotation_Kite_Loop>();
    visual.set_local_scale({kAIKiteScale, kAIKiteScale, kAIKiteScale});
    KiteDress dress = dress_kite(s, visual, art::kite_designs(2)[0]);
    dress.looks->AI_Kite = true;
    dress.looks->AI_Trail_Script = dress.tails;
    dress.tails->AI_Trail = true;
    eng::Object& end = s.create("LinePoint2", &kite);
    end.set_local_position({0, 0.02f, 0});
    ai.LinePoint2 = &end;

    // The flyers to choose from, all hidden until one is chosen.
    const auto& looks = art::flyer_looks();
    for (int i = 0; i < art::kFlyerLooks; ++i) {
        art::FlyerParts p =
            art::build_flyer(s, &root, looks[i], "AI_Character_" + std::to_string(i));
        p.root->set_local_scale(p.root->local_scale() * kFlyerScale);
        auto& anim = p.root->add<Flyer_Animator>();
        anim.Body = p.body;
        anim.Head = p.head;
        anim.Arm_L = p.arm_l;
        anim.Arm_R = p.arm_r;
        anim.Leg_L = p.leg_l;
        anim.Leg_R = p.leg_r;
        auto& cloth = p.kurta->object().add<Texture_Change>();
        cloth.AI_Character = true;
        cloth.New_Matirial = clothing_looks();
        p.root->set_active(false);
        ai.ALL_Character_Obj.push_back(p.root);
    }

    // The spool in the flyer's hand, where the line starts.
    const eng::Vec3 hand = art::kSpoolHand * kFlyerScale;
    eng::Object& spool = s.create("AI_Firki_Obj", &root);
    spool.set_local_position(hand);
    spool.set_local_scale({1.6f, 1.6f, 1.6f});
    const auto& spools = spool_looks(true);
    spool.add<eng::MeshRenderer>(
        spools[eng::random().range(0, static_cast<int>(spools.size()))].mesh, eng::Material{});
    ai.AI_Firki_Obj = &spool;

    eng::Object& start = s.create("LinePoint1", &root);
    start.set_local_position(hand + eng::Vec3{0, 0.1f, 0});
    start.add<eng::BoxCollider>().set_trigger(true);
    start.add<kite_cut_detection>().AI_Kite = &ai;
    ai.LinePoint1 = &start;
    build_kite_shadow(s, &root, kite, kAIShadowSize);
    return root;
}
