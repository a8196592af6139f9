#include "scenes/art/city_art.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/art/mesh_tools.h"

namespace art {

namespace {

// One house: the block, a parapet ring, and now and then a water tank or stair hut.
void add_house(eng::Mesh& m, eng::Random& rng, eng::Vec3 base, eng::Vec3 size, eng::Color c,
               bool roof_extras = true) {
    append(m, *eng::make_box(size), c, {base.x, base.y + size.y / 2, base.z});
    // Window rows on the side facing the player (-z), as flat quads: two triangles
    // each keeps a whole city within the frame budget.
    static const auto pane = eng::make_quad(0.9f, 1.3f);
    const eng::Color window{0.25f, 0.22f, 0.25f, 1};
    int floors = std::max(1, static_cast<int>(size.y / 3.2f));
    int cols = std::max(1, static_cast<int>(size.x / 3.5f));
    for (int f = 0; f < floors; ++f)
        for (int k = 0; k < cols; ++k) {
            if (rng.range(0, 4) == 0) continue;
            float wx = base.x - size.x / 2 + (k + 0.5f) * size.x / cols;
            float wy = base.y + 1.6f + f * 3.2f;
            append(m, *pane, window, {wx, wy, base.z - size.z / 2 - 0.03f});
        }
    float top = base.y + size.y;
    const float wall = 0.25f, h = 0.8f;
    eng::Color pc = c * eng::Color{0.92f, 0.92f, 0.92f, 1};
    append(m, *eng::make_box({size.x, h, wall}), pc, {base.x, top + h / 2, base.z - size.z / 2 + wall / 2});
    append(m, *eng::make_box({size.x, h, wall}), pc, {base.x, top + h / 2, base.z + size.z / 2 - wall / 2});
    append(m, *eng::make_box({wall, h, size.z}), pc, {base.x - size.x / 2 + wall / 2, top + h / 2, base.z});
    append(m, *eng::make_box({wall, h, size.z}), pc, {base.x + size.x / 2 - wall / 2, top + h / 2, base.z});
    int extra = roof_extras ? rng.range(0, 4) : -1;
    if (extra == 0) {
        eng::Color tank = rng.range(0, 2) ? eng::Color{0.15f, 0.15f, 0.17f, 1} : eng::Color{0.2f, 0.4f, 0.75f, 1};
        append(m, *eng::make_cylinder(0.9f, 1.6f, 10), tank,
               {base.x + size.x * 0.25f, top + 0.8f, base.z + size.z * 0.2f});
    } else if (extra == 1) {
        append(m, *eng::make_box({2.4f, 2.4f, 2.4f}), c * eng::Color{0.85f, 0.85f, 0.85f, 1},
               {base.x - size.x * 0.25f, top + 1.2f, base.z + size.z * 0.25f});
    }
}

// Houses are closed boxes seen from outside: their back faces never show.
eng::Material solid() {
    eng::Material m;
    m.double_sided = false;
    return m;
}

}  // namespace

void build_city(eng::Scene& scene, eng::Random& rng, eng::Vec3 roof_centre, float roof_top,
                const CityLook& look) {
    eng::Object& root = scene.create("City");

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
    // No tank or stair hut here: they would stand in the flyer's view.
    add_house(*roof_mesh, rng, {roof_centre.x, kGroundTop, roof_centre.z}, {12, roof_h, 12},
              look.own_roof, false);
    roof.add<eng::MeshRenderer>(roof_mesh, solid());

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
            // Leave the player's own roof clear.
            bool on_own_roof = std::fabs(x + w / 2 - roof_centre.x) < 10 && row == 0 && z < roof_centre.z + 8;
            if (!on_own_roof) {
                eng::Color c = look.palette[rng.range(0, 8)];
                add_house(*mesh, rng, {x + w / 2, kGroundTop, z + rng.range(-3.0f, 3.0f)}, {w, hgt, d}, c);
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
            add_house(*near_mesh, rng, {roof_centre.x + side * (13 + k * 13.0f), kGroundTop, roof_centre.z + rng.range(-4.0f, 4.0f)},
                      {w, hgt, 11}, look.palette[rng.range(0, 8)]);
        }
    }
    near.add<eng::MeshRenderer>(near_mesh, solid());
}

}  // namespace art
