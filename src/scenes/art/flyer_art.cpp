/*
 * Assembles a kite flyer as a small tree of scene objects, with a mesh for each moving part.
 * build_flyer makes the root, hangs both legs and an empty Body from it, then attaches the kurta,
 * head and arms to the Body, so turning the Body carries the upper figure while the legs stay put.
 * Limb meshes are modelled with the joint at their origin, so rotating the object bends it there.
 * The looks and clothing colours are tables made on first use and shared from then on.
 */
#include "scenes/art/flyer_art.h"

#include "platform/core/scene.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/art/mesh_tools.h"

namespace art {

namespace {

eng::Color rgb(int r, int g, int b) {
    return eng::Color::rgb8(r, g, b);
}

// The default white suits meshes that already carry their colours; the kurta is the one part that
// passes a colour of its own.
eng::MeshRenderer& part(eng::Scene& s, eng::Object& parent, const std::string& name,
                        std::shared_ptr<eng::Mesh> mesh, eng::Vec3 at,
                        eng::Color colour = {1, 1, 1, 1}) {
    eng::Object& o = s.create(name, &parent);
    o.set_local_position(at);
    eng::Material m;
    m.color = colour;
    return o.add<eng::MeshRenderer>(std::move(mesh), m);
}

std::shared_ptr<eng::Mesh> box_at(eng::Vec3 size, eng::Vec3 centre, eng::Color c) {
    auto m = std::make_shared<eng::Mesh>();
    append(*m, *eng::make_box(size), c, centre);
    return m;
}

// A bare arm hanging from its shoulder, the hand at its end.
std::shared_ptr<eng::Mesh> arm_mesh(eng::Color skin) {
    auto m = std::make_shared<eng::Mesh>();
    // The box centre lies half the 0.66 length below the origin, so the arm runs from the shoulder
    // at y = 0 to the hand at -0.66. Change both numbers together or the arm leaves its joint.
    append(*m, *eng::make_box({0.1f, 0.66f, 0.1f}), skin, {0, -0.33f, 0});
    return m;
}

std::shared_ptr<eng::Mesh> head_mesh(const FlyerLook& look) {
    auto m = std::make_shared<eng::Mesh>();
    // Head and neck in one: the cylinder reaches down to the shoulders.
    append(*m, *eng::make_cylinder(0.11f, 0.3f, 6), look.skin, {0, 0.13f, 0});
    switch (look.headwear) {
        case FlyerLook::Headwear::Cap:
            append(*m, *eng::make_cylinder(0.115f, 0.08f, 6), look.hat, {0, 0.3f, 0});
            break;
        case FlyerLook::Headwear::Turban:
            append(*m, *eng::make_cylinder(0.145f, 0.13f, 6), look.hat, {0, 0.3f, 0});
            append(*m, *eng::make_box({0.08f, 0.1f, 0.05f}), look.hat, {0, 0.34f, 0.14f});
            break;
        case FlyerLook::Headwear::Bare:
            append(*m, *eng::make_cylinder(0.115f, 0.05f, 6), rgb(30, 22, 18),
                   {0, 0.285f, 0});  // hair
            break;
    }
    return m;
}

}  // namespace

const std::array<FlyerLook, kFlyerLooks>& flyer_looks() {
    static const std::array<FlyerLook, kFlyerLooks> looks = [] {
        std::array<FlyerLook, kFlyerLooks> l{};
        // Fields not set below keep the FlyerLook defaults, so all three figures start with a
        // white kurta.
        l[0] = FlyerLook{};
        l[1].headwear = FlyerLook::Headwear::Turban;
        l[1].skin = rgb(170, 115, 80);
        l[1].hat = rgb(235, 120, 20);
        l[1].trousers = rgb(60, 60, 70);
        l[2].headwear = FlyerLook::Headwear::Bare;
        l[2].skin = rgb(200, 150, 110);
        l[2].trousers = rgb(40, 70, 140);
        l[2].scale = 0.94f;
        return l;
    }();
    return looks;
}

const std::array<eng::Color, kClothingColours>& clothing_colours() {
    static const std::array<eng::Color, kClothingColours> colours = {
        rgb(245, 245, 240), rgb(250, 140, 30), rgb(90, 170, 230), rgb(40, 150, 70),
        rgb(130, 25, 45),   rgb(250, 210, 40), rgb(35, 35, 40),
    };
    return colours;
}

FlyerParts build_flyer(eng::Scene& s, eng::Object* parent, const FlyerLook& look,
                       const std::string& name) {
    FlyerParts p;
    eng::Object& root = s.create(name, parent);
    // Scaling only the root lets the offsets below stay in figure units: at scale 0.94 the hips
    // end up 0.85 * 0.94 = 0.8 high.
    root.set_local_scale({look.scale, look.scale, look.scale});
    p.root = &root;

    // Legs hang from the hips, the body stands on them.
    const float hip = 0.85f;
    // Side -1 is the left. The leg box is 0.85 long and centred at -0.425, so from hips at 0.85
    // the feet reach exactly y = 0.
    for (float side : {-1.0f, 1.0f}) {
        eng::MeshRenderer& leg = part(s, root, side < 0 ? "Leg_L" : "Leg_R",
                                      box_at({0.14f, 0.85f, 0.16f}, {0, -0.425f, 0}, look.trousers),
                                      {side * 0.1f, hip, 0});
        (side < 0 ? p.leg_l : p.leg_r) = &leg.object();
    }
    eng::Object& body = s.create("Body", &root);
    body.set_local_position({0, hip, 0});
    p.body = &body;
    // The kurta: white geometry, coloured by its material so clothing can change.
    auto kurta = std::make_shared<eng::Mesh>();
    append(*kurta, *eng::make_box({0.42f, 0.62f, 0.24f}), {1, 1, 1, 1}, {0, 0.32f, 0});
    append(*kurta, *eng::make_box({0.46f, 0.34f, 0.27f}), {0.93f, 0.93f, 0.93f, 1}, {0, -0.13f, 0});
    p.kurta = &part(s, body, "Kurta", kurta, {0, 0, 0}, look.kurta);
    // 0.63 is the top of the upper kurta box: its centre 0.32 plus half of 0.62.
    p.head = &part(s, body, "Head", head_mesh(look), {0, 0.63f, 0}).object();
    for (float side : {-1.0f, 1.0f}) {
        eng::MeshRenderer& arm = part(s, body, side < 0 ? "Arm_L" : "Arm_R", arm_mesh(look.skin),
                                      {side * 0.26f, 0.58f, 0});
        (side < 0 ? p.arm_l : p.arm_r) = &arm.object();
    }
    return p;
}

}  // namespace art
