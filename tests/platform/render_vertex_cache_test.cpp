// The 3D pass moves each mesh vertex once and shares it between triangles. Whatever
// changed since the last frame (an object, a mesh edited in place, the camera), every
// drawn corner must still be where projecting it on its own puts it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

using namespace eng;

namespace {

// One mesh under test. The mesh pointer is the same one handed to the renderer, so an edit made
// through it changes what the next frame draws. The colour doubles as the key that finds this
// shape's triangles in the draw list, so no two shapes may share one.
struct Shape {
    Object* object;
    std::shared_ptr<Mesh> mesh;
    Color color;
};

class VertexCacheScene : public ::testing::Test {
  protected:
    VertexCacheScene() : render(engine.add_system<RenderSystem>()) {
        camera = &engine.create("Main Camera").add<Camera>();
        // Different vertex counts, so a vertex left over from the previous mesh shows.
        shapes.push_back(add("big", make_disc(1.5f, 12), {-1, 0.5f, 8}, {1, 0, 0, 1}));
        shapes.push_back(add("small", make_disc(0.8f, 5), {1.5f, -0.5f, 6}, {0, 0, 1, 1}));
        shapes.push_back(add("box", make_box({1, 2, 1}), {0, 1, 10}, {0, 1, 0, 1}));
    }

    Shape add(const char* name, std::shared_ptr<Mesh> mesh, Vec3 pos, Color color) {
        Object& o = engine.create(name);
        o.set_position(pos);
        // A tilt about all three axes, so that a wrong rotation order or a missed rotation moves
        // the corners visibly.
        o.set_rotation(Quat::euler({20, 35, 10}));
        Material mat;
        mat.color = color;
        // Sun shading would scale the vertex colours, and drawn() could no longer match them
        // exactly against the shape's colour.
        mat.lit = false;
        o.add<MeshRenderer>(mesh, mat);
        return {&o, mesh, color};
    }

    // Each shape's triangles projected corner by corner, straight from the camera.
    std::vector<std::vector<Vec2>> expected(const Shape& s) const {
        std::vector<std::vector<Vec2>> out;
        const Mesh& m = *s.mesh;
        for (size_t t = 0; t < m.triangle_count(); ++t) {
            std::vector<Vec2> tri;
            for (int k = 0; k < 3; ++k) {
                // Goes through the index buffer corner by corner, so a vertex shared by several
                // triangles is projected again for each of them and no earlier result is reused.
                Vec3 local = m.positions[m.indices[t * 3 + k]];
                // Scale comes first, then rotation, then position. With the box scaled by (1.5,
                // 0.5, 1), a local point (0.5, 1, 0.5) becomes (0.75, 0.5, 0.5) before it is
                // turned.
                Vec3 world = s.object->rotation() * local.scaled(s.object->lossy_scale()) +
                             s.object->position();
                auto c = camera->world_to_canvas(world);
                EXPECT_TRUE(c.has_value()) << "the fixture keeps every corner in view";
                if (c) tri.push_back({c->x, c->y});
            }
            out.push_back(tri);
        }
        return out;
    }

    // Drawn triangles of one colour, as corner lists.
    std::vector<std::vector<Vec2>> drawn(Color color) const {
        std::vector<std::vector<Vec2>> out;
        for (auto& cmd : render.draw_list().commands)
            for (size_t i = 0; i + 2 < cmd.vertices.size(); i += 3) {
                // The first corner stands for the whole triangle. The comparison is exact and
                // leaves alpha out.
                Color c = cmd.vertices[i].color;
                if (c.r != color.r || c.g != color.g || c.b != color.b) continue;
                out.push_back(
                    {cmd.vertices[i].pos, cmd.vertices[i + 1].pos, cmd.vertices[i + 2].pos});
            }
        return out;
    }

    // Matches by position, not by index, because the draw list is sorted by depth. A drawn
    // triangle passes if some projected one has the same three corners in the same order, each
    // within 0.01 canvas units in x and y.
    void expect_drawn_as_projected(const std::string& step) {
        for (const Shape& s : shapes) {
            auto want = expected(s);
            auto got = drawn(s.color);
            // The box is culled to its front faces; the discs are two-sided.
            if (s.mesh->positions.size() != 24) {
                // The search below can only reject extra or misplaced triangles; comparing the
                // counts is what notices a missing one.
                ASSERT_EQ(got.size(), want.size()) << step << ": " << s.object->name();
            }
            for (auto& g : got) {
                bool found = false;
                for (auto& w : want) {
                    bool same = true;
                    for (int k = 0; k < 3; ++k)
                        same = same && std::abs(g[k].x - w[k].x) < 0.01f &&
                               std::abs(g[k].y - w[k].y) < 0.01f;
                    found = found || same;
                }
                EXPECT_TRUE(found) << step << ": " << s.object->name()
                                   << " drew a triangle no corner projection explains";
            }
        }
    }

    // Must stay above render, which is initialised from it in the constructor.
    Engine engine;
    RenderSystem& render;
    Camera* camera = nullptr;
    std::vector<Shape> shapes;
};

// The steps share one scene and their changes add up, so moving a step also changes the state the
// later ones start from.
TEST_F(VertexCacheScene, DrawnCornersFollowEveryChange) {
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"first frame", [] {}},
        {"unchanged frame", [] {}},
        {"object moved",
         [this] {
             shapes[0].object->translate_world({0.3f, -0.2f, 0.5f});
         }},
        {"object turned",
         [this] {
             shapes[1].object->rotate_local({0, 40, 15});
         }},
        {"object scaled",
         [this] {
             shapes[2].object->set_local_scale({1.5f, 0.5f, 1});
         }},
        {"mesh edited in place",
         [this] {
             // The mesh pointer and the vertex count stay the same here, so neither of them gives
             // the edit away.
             for (Vec3& p : shapes[0].mesh->positions) p = p.scaled({0.7f, 1.2f, 1});
             shapes[0].mesh->positions[3].z += 0.4f;
         }},
        {"mesh grew",
         [this] {
             // Two new vertices join the existing vertex 0, so storage sized for the earlier
             // frames is too small for this mesh.
             Mesh& m = *shapes[1].mesh;
             uint32_t a = m.add_vertex({0, 0, -0.5f});
             uint32_t b = m.add_vertex({0.5f, 0.9f, -0.5f});
             m.add_triangle(0, a, b);
         }},
        {"camera moved",
         [this] {
             // From here the objects and meshes rest: world positions stay as they were while the
             // canvas positions all have to be worked out anew.
             camera->object().set_position({0.4f, 0.3f, -1});
         }},
        {"camera turned",
         [this] {
             camera->object().set_rotation(Quat::euler({-4, 6, 3}));
         }},
    };
    for (const Step& step : steps) {
        step.change();
        // The frame rebuilds the draw list, so it has to run between the change and the
        // comparison.
        engine.frames(1);
        expect_drawn_as_projected(step.name);
    }
}

}  // namespace
