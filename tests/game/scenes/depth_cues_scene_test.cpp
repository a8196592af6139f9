// The depth cues as the play scene wires them: every computer kite and its string
// take the haze, the player's own kite and line never do, and every kite's shadow
// lies on the surface of the city straight under it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flight/AI_FlyingKite.h"
#include "flight/Distance_Haze.h"
#include "flight/Kite_Shadow.h"
#include "flight/Player_Camera.h"
#include "flight/Roof_Map.h"
#include "flight/RotateSky.h"
#include "game/scenes/scene_game.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "state/PlayState.h"

namespace {

struct Game : SceneGame {
    explicit Game(uint64_t seed) : SceneGame("PlayArea", {}, seed) {}
};

// Every mesh renderer under `o`, active or not.
void meshes(const eng::Object& o, std::vector<eng::MeshRenderer*>& out) {
    for (auto& c : o.components())
        if (auto* m = dynamic_cast<eng::MeshRenderer*>(c.get())) out.push_back(m);
    for (auto& ch : o.children()) meshes(*ch, out);
}

// Every shadow of the scene, active or not.
void shadows_under(const eng::Object& o, std::vector<Kite_Shadow*>& out) {
    if (auto* s = o.get<Kite_Shadow>()) out.push_back(s);
    for (auto& ch : o.children()) shadows_under(*ch, out);
}

}  // namespace

TEST(DepthCues, ComputerKitesTakeTheHazeAndThePlayersKiteNever) {
    Game g(3);
    g.engine.frames(5);
    ASSERT_FALSE(AI_FlyingKite::Live().empty());
    for (AI_FlyingKite* k : AI_FlyingKite::Live()) {
        ASSERT_NE(k->line, nullptr);
        EXPECT_TRUE(k->line->hazed);
        std::vector<eng::MeshRenderer*> sail;
        meshes(k->object(), sail);
        ASSERT_FALSE(sail.empty());
        for (eng::MeshRenderer* m : sail) EXPECT_TRUE(m->hazed) << m->object().name();
    }
    ASSERT_NE(Player_Camera::instance, nullptr);
    Player_Camera& pc = *Player_Camera::instance;
    ASSERT_NE(pc.line, nullptr);
    EXPECT_FALSE(pc.line->hazed);
    std::vector<eng::MeshRenderer*> own;
    meshes(*pc.LookObj, own);
    ASSERT_FALSE(own.empty());
    for (eng::MeshRenderer* m : own) EXPECT_FALSE(m->hazed) << m->object().name();
    // The city stays as it is: its roofs are not faded.
    std::vector<eng::MeshRenderer*> city;
    meshes(*g.engine.find("Flyer_Roofs"), city);
    for (eng::MeshRenderer* m : city) EXPECT_FALSE(m->hazed);
}

TEST(DepthCues, TheHazeHasTheColourOfTheSkyChosen) {
    for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        Game g(seed);
        g.engine.frames(2);
        auto* haze = g.engine.find("Distance_Haze")->get<Distance_Haze>();
        ASSERT_NE(haze->Sky, nullptr);
        ASSERT_NE(haze->Lens, nullptr);
        const int chosen = haze->Sky->Chosen();
        ASSERT_GE(chosen, 0);
        ASSERT_LT(chosen, static_cast<int>(haze->Sky_Haze.size()));
        EXPECT_EQ(haze->Lens->haze.color, haze->Sky_Haze[chosen]) << seed;
        EXPECT_EQ(eng::Camera::drawing(g.engine), haze->Lens);
    }
}

TEST(DepthCues, EveryKitesShadowLiesOnTheSurfaceStraightUnderIt) {
    Game g(7);
    const Roof_Map* map = nullptr;
    int seen = 0, on_roofs = 0;
    // Over a minute of play, the computer kites climb, rest and fall.
    for (int second = 0; second < 60; ++second) {
        if (second % 3 == 0 && Player_Camera::instance) Player_Camera::instance->BT_DHIL_Button();
        g.engine.frames(60);
        map = Roof_Map::Active();
        ASSERT_NE(map, nullptr);
        std::vector<Kite_Shadow*> shadows;
        for (auto& r : g.engine.active_scene().roots()) shadows_under(*r, shadows);
        // One for each computer kite and one for the player's.
        ASSERT_GE(shadows.size(), AI_FlyingKite::Live().size() + 1);
        for (Kite_Shadow* s : shadows) {
            if (!s->Kite->active_in_hierarchy()) continue;
            const eng::Vec3 kite = s->Kite->position();
            const float surface = map->Surface_Below(kite);
            const float dark = Kite_Shadow::Darkness(kite.y - surface);
            eng::Object& blob = s->Blob->object();
            EXPECT_EQ(blob.active_in_hierarchy(), dark > 0.01f);
            if (!blob.active_in_hierarchy()) continue;
            ++seen;
            if (surface > map->Ground) ++on_roofs;
            EXPECT_NEAR(blob.position().x, kite.x, 1e-3f);
            EXPECT_NEAR(blob.position().z, kite.z, 1e-3f);
            EXPECT_NEAR(blob.position().y, surface + Kite_Shadow::kLift, 1e-3f);
            EXPECT_FLOAT_EQ(s->Blob->material.color.a, dark);
        }
    }
    EXPECT_GT(seen, 0);
    // The computer kites fly from roofs: some of their shadows fall on roofs, not the street.
    EXPECT_GT(on_roofs, 0);
}
