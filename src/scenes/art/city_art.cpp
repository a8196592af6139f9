#include "scenes/art/city_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/art/mesh_tools.h"

namespace art {

namespace {

using Style = CityLook::Style;

eng::Color rgb(int r, int g, int b) {
    return eng::Color::rgb8(r, g, b);
}

// The furniture on a house's roof: a water tank or stair hut in the old city, a
// small dome in the walled city, a domed pavilion in the pink city.
void add_roof_extra(eng::Mesh& m, eng::Random& rng, const CityLook& look, eng::Vec3 base,
                    eng::Vec3 size, float top, eng::Color c) {
    const int pick = rng.range(0, 4);
    const eng::Vec3 spot{base.x + size.x * (rng.range(0, 2) ? 0.25f : -0.25f), top,
                         base.z + size.z * 0.2f};
    switch (look.style) {
        case Style::OldCity:
            if (pick == 0) {
                eng::Color tank = rng.range(0, 2) ? rgb(38, 38, 43) : rgb(50, 100, 190);
                append(m, *eng::make_cylinder(0.9f, 1.6f, 10), tank, spot + eng::Vec3{0, 0.8f, 0});
            } else if (pick == 1) {
                append(m, *eng::make_box({2.4f, 2.4f, 2.4f}),
                       c * eng::Color{0.85f, 0.85f, 0.85f, 1}, spot + eng::Vec3{0, 1.2f, 0});
            }
            break;
        case Style::WalledCity:
            if (pick == 0) {
                append(m, *eng::make_box({2.6f, 1.4f, 2.6f}), c, spot + eng::Vec3{0, 0.7f, 0});
                append(m, *hemisphere(1.3f, 8, 2), rgb(245, 240, 228),
                       spot + eng::Vec3{0, 1.4f, 0});
            } else if (pick == 1) {
                append(m, *eng::make_cylinder(0.35f, 3.2f, 6), rgb(240, 232, 215),
                       spot + eng::Vec3{0, 1.6f, 0});
                append(m, *hemisphere(0.45f, 6, 2), rgb(60, 140, 90), spot + eng::Vec3{0, 3.2f, 0});
            }
            break;
        case Style::PinkCity:
            if (pick == 0) {
                // A chhatri: four slim pillars, a slab and a dome.
                const eng::Color stone = rgb(245, 225, 200);
                for (float dx : {-0.8f, 0.8f})
                    for (float dz : {-0.8f, 0.8f})
                        append(m, *eng::make_box({0.22f, 1.6f, 0.22f}), stone,
                               spot + eng::Vec3{dx, 0.8f, dz});
                append(m, *eng::make_box({2.2f, 0.25f, 2.2f}), stone, spot + eng::Vec3{0, 1.7f, 0});
                append(m, *hemisphere(0.95f, 6, 2), c * eng::Color{1.05f, 0.95f, 0.95f, 1},
                       spot + eng::Vec3{0, 1.82f, 0});
            }
            break;
    }
}

// One house: the block, a parapet ring, window rows on the side facing the player,
// and now and then its city's roof furniture.
// `far`: a house so far off that every other window column is enough.
// `tops`, when given, gets the house's flat roof top.
void add_house(eng::Mesh& m, eng::Random& rng, const CityLook& look, eng::Vec3 base, eng::Vec3 size,
               eng::Color c, std::vector<FlyerRoof>* tops, bool roof_extras = true,
               bool far = false) {
    if (tops) tops->push_back({{base.x, base.y + size.y, base.z}, {size.x, size.z}});
    append(m, *eng::make_box(size), c, {base.x, base.y + size.y / 2, base.z});
    // Windows as flat quads: two triangles each keeps a whole city within the frame budget.
    static const auto pane = eng::make_quad(0.9f, 1.3f);
    int floors = std::max(1, static_cast<int>(size.y / 3.2f));
    int cols = std::max(1, static_cast<int>(size.x / 3.5f));
    for (int f = 0; f < floors; ++f)
        for (int k = 0; k < cols; ++k) {
            if (rng.range(0, 4) == 0 || (far && k % 2 == 1)) continue;
            float wx = base.x - size.x / 2 + (k + 0.5f) * size.x / cols;
            float wy = base.y + 1.6f + f * 3.2f;
            append(m, *pane, look.window, {wx, wy, base.z - size.z / 2 - 0.03f});
        }
    float top = base.y + size.y;
    const float wall = 0.25f, h = 0.8f;
    eng::Color pc = c * eng::Color{0.92f, 0.92f, 0.92f, 1};
    append(m, *eng::make_box({size.x, h, wall}), pc,
           {base.x, top + h / 2, base.z - size.z / 2 + wall / 2});
    append(m, *eng::make_box({size.x, h, wall}), pc,
           {base.x, top + h / 2, base.z + size.z / 2 - wall / 2});
    append(m, *eng::make_box({wall, h, size.z}), pc,
           {base.x - size.x / 2 + wall / 2, top + h / 2, base.z});
    append(m, *eng::make_box({wall, h, size.z}), pc,
           {base.x + size.x / 2 - wall / 2, top + h / 2, base.z});
    if (roof_extras) add_roof_extra(m, rng, look, base, size, top, c);
}

// The walled city's great mosque: a prayer hall under three domes and four minarets,
// far beyond the houses so it stands over the skyline.
void add_mosque(eng::Mesh& m, eng::Vec3 at) {
    const eng::Color sand = rgb(200, 120, 90), marble = rgb(246, 242, 234);
    append(m, *eng::make_box({44, 12, 22}), sand, at + eng::Vec3{0, 6, 0});
    append(m, *eng::make_box({16, 16, 12}), sand, at + eng::Vec3{0, 8, -6});
    append(m, *hemisphere(9, 12, 4), marble, at + eng::Vec3{0, 12, 2});
    for (float x : {-14.0f, 14.0f})
        append(m, *hemisphere(5.5f, 10, 3), marble, at + eng::Vec3{x, 12, 2});
    for (float x : {-24.0f, 24.0f})
        for (float z : {-12.0f, 12.0f}) {
            append(m, *eng::make_cylinder(1.4f, 38, 8), sand, at + eng::Vec3{x, 19, z});
            append(m, *eng::make_cylinder(2.0f, 1.2f, 8), marble, at + eng::Vec3{x, 30, z});
            append(m, *hemisphere(1.6f, 8, 2), marble, at + eng::Vec3{x, 38, z});
        }
}

// The pink city's hills with a fort along the ridge, as flat silhouettes far away.
void add_hills(eng::Scene& scene, eng::Object& root) {
    auto m = std::make_shared<eng::Mesh>();
    const eng::Color hill = rgb(120, 112, 80), far_hill = rgb(150, 145, 125),
                     fort = rgb(190, 150, 110);
    append(*m,
           *flat({{-520, -20}, {-380, 50}, {-250, 80}, {-120, 62}, {40, 92}, {200, 64}, {520, -20}},
                 far_hill, 0.5f),
           {1, 1, 1, 1});
    append(*m,
           *flat({{-420, -20}, {-300, 30}, {-160, 46}, {-40, 38}, {90, 52}, {260, 30}, {420, -20}},
                 hill),
           {1, 1, 1, 1});
    // The fort's wall and towers along the nearer ridge.
    append(*m, *flat({{-150, 40}, {-150, 52}, {70, 58}, {70, 46}}, fort, -0.5f), {1, 1, 1, 1});
    for (float x : {-150.0f, -95.0f, -40.0f, 15.0f, 70.0f}) {
        float y = 40 + (x + 150) * 0.03f;
        append(*m, *flat({{x - 6, y}, {x - 6, y + 20}, {x + 6, y + 20}, {x + 6, y}}, fort, -0.6f),
               {1, 1, 1, 1});
    }
    eng::Object& hills = scene.create("Hills", &root);
    hills.set_position({0, kGroundTop, 520});
    auto& mr = hills.add<eng::MeshRenderer>(m, eng::Material{});
    mr.material.lit = false;
    mr.sort_order = -1;
}

// Houses are closed boxes seen from outside: their back faces never show.
eng::Material solid() {
    eng::Material m;
    m.double_sided = false;
    return m;
}

CityLook look(Style style, const char* name, std::array<eng::Color, 8> palette, eng::Color ground,
              eng::Color own_roof, eng::Color window) {
    CityLook l;
    l.style = style;
    l.name = name;
    std::copy(palette.begin(), palette.end(), l.palette);
    l.ground = ground;
    l.own_roof = own_roof;
    l.window = window;
    return l;
}

bool under_flyer_roof(float x, float z, float w, float d) {
    for (const FlyerRoof& r : flyer_roofs())
        if (std::fabs(x - r.top.x) < (w + r.size.x) / 2 + 1 &&
            std::fabs(z - r.top.z) < (d + r.size.y) / 2 + 1)
            return true;
    return false;
}

}  // namespace

const std::array<CityLook, kCityLooks>& city_looks() {
    static const std::array<CityLook, kCityLooks> looks = {
        CityLook{},  // the old city: its defaults
        look(Style::WalledCity, "Environment_WalledCity",
             {rgb(176, 92, 66), rgb(204, 150, 104), rgb(222, 196, 150), rgb(150, 78, 58),
              rgb(236, 220, 190), rgb(190, 120, 80), rgb(120, 140, 110), rgb(214, 170, 120)},
             rgb(112, 118, 84), rgb(190, 140, 105), rgb(70, 45, 35)),
        look(Style::PinkCity, "Environment_PinkCity",
             {rgb(232, 150, 140), rgb(240, 180, 160), rgb(214, 120, 110), rgb(246, 206, 180),
              rgb(226, 140, 120), rgb(250, 226, 210), rgb(200, 110, 100), rgb(236, 170, 130)},
             rgb(176, 140, 98), rgb(226, 170, 150), rgb(250, 244, 236)),
    };
    return looks;
}

const std::vector<FlyerRoof>& flyer_roofs() {
    // In front of the player and to both sides, so their lines cross the player's sky.
    // The first is the next roof but one, whose flyer's hand a resting kite can reach.
    static const std::vector<FlyerRoof> roofs = {
        {{9.6f, -3.0f, 10.4f}, {10, 10}}, {{-15, -2.8f, 18}, {10, 10}}, {{24, -2.0f, 38}, {11, 10}},
        {{-28, -1.4f, 48}, {11, 10}},     {{30, -0.8f, 66}, {11, 10}},  {{-8, 0.2f, 86}, {11, 10}},
    };
    return roofs;
}

eng::Object& build_city(eng::Scene& scene, eng::Random& rng, eng::Vec3 roof_centre, float roof_top,
                        const CityLook& look, std::vector<FlyerRoof>* roof_tops) {
    eng::Object& root = scene.create(look.name);

    // The ground: big and flat; a kite that falls lands on it.
    eng::Object& ground = scene.create("Ground", &root);
    ground.set_tag("Ground");
    ground.set_position({0, kGroundTop - 0.5f, 150});
    auto& gr = ground.add<eng::MeshRenderer>(eng::make_box({1400, 1, 1400}), eng::Material{});
    gr.material.color = look.ground;
    gr.sort_order = -1;
    ground.add<eng::BoxCollider>().set_size({1400, 1, 1400});

    // The player's own roof, a little lower than the camera.
    eng::Object& roof = scene.create("Own_Roof", &root);
    auto roof_mesh = std::make_shared<eng::Mesh>();
    float roof_h = roof_top - kGroundTop;
    // No roof furniture here: it would stand in the flyer's view.
    add_house(*roof_mesh, rng, look, {roof_centre.x, kGroundTop, roof_centre.z}, {12, roof_h, 12},
              look.own_roof, roof_tops, false);
    roof.add<eng::MeshRenderer>(roof_mesh, solid());

    // The roofs of the computer kites' flyers, kept clear of furniture.
    eng::Object& flyers = scene.create("Flyer_Roofs", &root);
    auto flyer_mesh = std::make_shared<eng::Mesh>();
    for (const FlyerRoof& r : flyer_roofs())
        add_house(*flyer_mesh, rng, look, {r.top.x, kGroundTop, r.top.z},
                  {r.size.x, r.top.y - kGroundTop, r.size.y}, look.palette[rng.range(0, 8)],
                  roof_tops, false);
    flyers.add<eng::MeshRenderer>(flyer_mesh, solid());

    // Rows of houses ahead and to the sides, merged per row to keep draws cheap.
    for (int row = 0; row < 8; ++row) {
        eng::Object& row_obj = scene.create("Houses_Row_" + std::to_string(row), &root);
        auto mesh = std::make_shared<eng::Mesh>();
        float z = roof_centre.z + 14 + row * 22.0f;
        float x = -130;
        while (x < 130) {
            float w = rng.range(8.0f, 15.0f);
            float d = rng.range(9.0f, 16.0f);
            float hgt = rng.range(5.5f, 9.5f) + row * 0.6f;
            float hz = z + rng.range(-3.0f, 3.0f);
            // Leave the player's own roof and the flyers' roofs clear.
            bool on_own_roof =
                std::fabs(x + w / 2 - roof_centre.x) < 10 && row == 0 && z < roof_centre.z + 8;
            if (!on_own_roof && !under_flyer_roof(x + w / 2, hz, w, d)) {
                eng::Color c = look.palette[rng.range(0, 8)];
                add_house(*mesh, rng, look, {x + w / 2, kGroundTop, hz}, {w, hgt, d}, c, roof_tops,
                          true, row >= 5);
            }
            x += w + rng.range(0.5f, 3.0f);
        }
        row_obj.add<eng::MeshRenderer>(mesh, solid());
    }
    // Houses beside and behind the player's roof.
    eng::Object& near = scene.create("Houses_Near", &root);
    auto near_mesh = std::make_shared<eng::Mesh>();
    for (float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < 3; ++k) {
            float w = rng.range(9.0f, 12.0f);
            float hgt = roof_top - kGroundTop + rng.range(-4.0f, -1.2f);
            float hx = roof_centre.x + side * (13 + k * 13.0f),
                  hz = roof_centre.z + rng.range(-4.0f, 4.0f);
            if (under_flyer_roof(hx, hz, w, 11)) continue;
            add_house(*near_mesh, rng, look, {hx, kGroundTop, hz}, {w, hgt, 11},
                      look.palette[rng.range(0, 8)], roof_tops);
        }
    }
    near.add<eng::MeshRenderer>(near_mesh, solid());

    // Landmarks that tell the cities apart at a glance.
    if (look.style == Style::WalledCity) {
        eng::Object& mosque = scene.create("Great_Mosque", &root);
        auto m = std::make_shared<eng::Mesh>();
        add_mosque(*m, {-30, kGroundTop, 215});
        mosque.add<eng::MeshRenderer>(m, solid());
    } else if (look.style == Style::PinkCity) {
        add_hills(scene, root);
    }
    return root;
}

}  // namespace art
