/*
 * Checks how the height of the surface under a kite is found and how the kite's shadow is drawn on
 * it. Roof_Map answers with the highest roof top at or below a point, or with the ground;
 * Kite_Shadow takes that surface from the active map and places, sizes and fades a blob there. The
 * map is tested first on three roofs and then against a plain search over a whole city. The shadow
 * is tested first through its static formulas and then in a small scene, where a frame has to run
 * after each change before the blob is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flight/Kite_Shadow.h"
#include "flight/Roof_Map.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace {

struct SurfaceCase {
    const char* name;
    eng::Vec3 at;
    float surface;
};

// Two roofs side by side and a low one under the edge of a tall one.
Roof_Map::Roof kLow{{0, 0}, {5, 5}, -4};
// Centre, half size and top height, with the second coordinate of the centre and half size running
// along world z. This roof covers x from 3 to 9 and so overlaps the low one, which ends at 5, in
// the strip from 3 to 5.
Roof_Map::Roof kTall{{6, 0}, {3, 3}, 1};
Roof_Map::Roof kFar{{0, 40}, {6, 6}, -2};

}  // namespace

TEST(Roof_Map, TheSurfaceBelowIsTheHighestRoofUnderThePointOrTheGround) {
    eng::Engine engine;
    auto& map = engine.create("City").add<Roof_Map>();
    map.Ground = -12;
    map.Roofs = {kLow, kTall, kFar};
    // A roof counts only if its top is not above the point. At (4, 0, 0) both footprints match,
    // but the tall top at 1 is higher than 0, so the answer is -4. Footprint edges are included,
    // and a point under every top gets the ground.
    const SurfaceCase cases[] = {
        {"over the low roof only", {-2, 10, 1}, -4},
        {"over both: the tall roof", {4, 10, 0}, 1},
        {"between the tall roof's top and the low one", {4, 0, 0}, -4},
        {"on the footprint's edge", {5, 10, 5}, -4},
        {"over no roof", {20, 10, 20}, -12},
        {"over the far roof", {3, 0, 44}, -2},
        {"below every roof", {0, -8, 0}, -12},
    };
    for (const SurfaceCase& c : cases)
        EXPECT_FLOAT_EQ(map.Surface_Below(c.at), c.surface) << c.name;
}

TEST(Roof_Map, AWholeCityAnswersAsEveryRoofAskedInTurnWould) {
    eng::Engine engine;
    auto& map = engine.create("City").add<Roof_Map>();
    map.Ground = -12;
    // Rows of roofs of every size, some overlapping, across several of the map's cells.
    for (int row = 0; row < 9; ++row)
        for (int k = 0; k < 14; ++k) {
            // Widths run from 3 to 13 and tops from -8 to 0 in a fixed pattern, so a failure
            // repeats exactly. Row 1 with k = 2 gives a width of 3 + 13 % 11 = 5 and a top of -8 +
            // 9 % 9 = -8.
            const float w = 3 + static_cast<float>((row * 7 + k * 3) % 11);
            const float top = -8 + static_cast<float>((row * 5 + k * 2) % 9);
            map.Roofs.push_back({{-120 + k * 17.5f, row * 21.0f}, {w / 2, w / 2 + 1}, top});
        }
    // The reference answer: a plain pass over every roof, starting from the ground and keeping the
    // highest top that is not above the point.
    auto every_roof = [&](eng::Vec3 p) {
        float best = map.Ground;
        for (const Roof_Map::Roof& r : map.Roofs)
            if (r.top > best && r.top <= p.y && std::fabs(p.x - r.centre.x) <= r.half.x &&
                std::fabs(p.z - r.centre.y) <= r.half.y)
                best = r.top;
        return best;
    };
    int on_roofs = 0;
    // The grid reaches past the outer roofs on each side, so bare ground is sampled too. At a
    // height of 3 every top qualifies; at -5 only those from -8 to -5 do, which exercises the
    // height rule.
    for (float x = -140; x <= 140; x += 1.3f)
        for (float z = -20; z <= 200; z += 1.7f)
            for (float y : {-5.0f, 3.0f}) {
                const float want = every_roof({x, y, z});
                ASSERT_FLOAT_EQ(map.Surface_Below({x, y, z}), want) << x << ", " << y << ", " << z;
                if (want > map.Ground) ++on_roofs;
            }
    // Makes sure the comparison met plenty of roofs and did not succeed on ground alone.
    EXPECT_GT(on_roofs, 1000);
}

TEST(Roof_Map, OnlyTheActiveEnvironmentsMapIsAsked) {
    eng::Engine engine;
    eng::Object& a = engine.create("City_A");
    eng::Object& b = engine.create("City_B");
    auto& ma = a.add<Roof_Map>();
    auto& mb = b.add<Roof_Map>();
    a.set_active(false);
    EXPECT_EQ(Roof_Map::Active(), &mb);
    b.set_active(false);
    EXPECT_EQ(Roof_Map::Active(), nullptr);
    // A map that was switched off is found again once its object is active, so being inactive does
    // not remove it for good.
    a.set_active(true);
    EXPECT_EQ(Roof_Map::Active(), &ma);
}

TEST(Kite_Shadow, DarknessFallsAndTheBlobSpreadsAsTheKiteClimbs) {
    EXPECT_FLOAT_EQ(Kite_Shadow::Darkness(0), Kite_Shadow::kMostDarkness);
    EXPECT_EQ(Kite_Shadow::Darkness(Kite_Shadow::kFadeHeight), 0);
    EXPECT_EQ(Kite_Shadow::Darkness(Kite_Shadow::kFadeHeight * 2), 0);
    // A kite below the surface casts no shadow, although height 0 itself gives the darkest one.
    EXPECT_EQ(Kite_Shadow::Darkness(-0.5f), 0);
    EXPECT_FLOAT_EQ(Kite_Shadow::Radius(2, 0), 2);
    // These starting values make the first pass meaningful as well: the darkness at height 0 has
    // to be under 1 and the radius above 0.
    float dark = 1, radius = 0;
    for (float h = 0; h < Kite_Shadow::kFadeHeight; h += 1.5f) {
        EXPECT_LT(Kite_Shadow::Darkness(h), dark) << h;
        EXPECT_GT(Kite_Shadow::Radius(2, h), radius) << h;
        dark = Kite_Shadow::Darkness(h);
        radius = Kite_Shadow::Radius(2, h);
    }
}

namespace {

class ShadowTest : public testing::Test {
  protected:
    ShadowTest() {
        city = &engine.create("City");
        map = &city->add<Roof_Map>();
        map->Ground = -12;
        map->Roofs = {kLow, kTall, kFar};
        // The kite spins and is parented like a real one; the shadow must not follow that.
        eng::Object& flyer = engine.create("AI_Kite_Root");
        flyer.set_position({1, -4, 2});
        kite = &engine.create("AI_Kite", &flyer);
        kite->set_euler({20, 30, 70});
        shadow_obj = &engine.create("Kite_Shadow", &flyer);
        shadow = &shadow_obj->add<Kite_Shadow>();
        eng::Object& blob = engine.create("Kite_Shadow_Blob", shadow_obj);
        shadow->Blob = &blob.add<eng::MeshRenderer>(eng::make_quad(1, 1), eng::Material{});
        shadow->Kite = kite;
        shadow->Size = 2;
        // The blob starts hidden, so a test that finds it active knows that Kite_Shadow switched
        // it on.
        blob.set_active(false);
    }

    eng::Object& blob() { return shadow->Blob->object(); }
    // Darkness is carried by the alpha of the blob's material.
    float darkness() { return shadow->Blob->material.color.a; }
    // The frame is needed because the shadow takes up the kite's new place only when the engine
    // runs.
    void fly_to(eng::Vec3 p) {
        kite->set_position(p);
        engine.frames(1);
    }

    eng::Engine engine;
    eng::Object* city = nullptr;
    Roof_Map* map = nullptr;
    eng::Object* kite = nullptr;
    eng::Object* shadow_obj = nullptr;
    Kite_Shadow* shadow = nullptr;
};

}  // namespace

TEST_F(ShadowTest, TheBlobLiesFlatOnTheRoofStraightUnderTheKite) {
    fly_to({4, 6, 1});
    ASSERT_TRUE(blob().active_in_hierarchy());
    const eng::Vec3 at = blob().position();
    EXPECT_FLOAT_EQ(at.x, 4);
    EXPECT_FLOAT_EQ(at.z, 1);
    // On the tall roof, just above it: never level with it, never visibly floating.
    EXPECT_GT(at.y, kTall.top);
    EXPECT_LE(at.y, kTall.top + 0.2f);
    // Height is measured from the surface and not from zero: the kite at 6 over a top of 1 gives
    // 5.
    EXPECT_FLOAT_EQ(shadow->height, 5);
    // Flat: the quad's face (its z axis) points straight up or down.
    const eng::Vec3 face = blob().rotation() * eng::Vec3{0, 0, 1};
    EXPECT_NEAR(std::abs(face.y), 1, 1e-4f);
    EXPECT_FLOAT_EQ(darkness(), Kite_Shadow::Darkness(5));
    // The quad is 1 unit wide, so its scale is the diameter, twice the radius. The world scale is
    // read because the blob hangs under parent objects.
    EXPECT_FLOAT_EQ(blob().lossy_scale().x, Kite_Shadow::Radius(2, 5) * 2);

    // Off the tall roof's edge the shadow drops to the low roof.
    fly_to({-2, 6, 1});
    EXPECT_FLOAT_EQ(shadow->surface, kLow.top);
    EXPECT_NEAR(blob().position().y, kLow.top + Kite_Shadow::kLift, 1e-5f);
    // Over the street it falls on the ground.
    fly_to({20, 6, 20});
    EXPECT_NEAR(blob().position().y, -12 + Kite_Shadow::kLift, 1e-5f);
}

TEST_F(ShadowTest, ItPalesAsTheKiteClimbsAndGoesWhenItHasFaded) {
    float last = 1;
    // Over the low roof at -4 these are heights of 0.5, 4, 12, 24 and 34, so the fade height has
    // to stay above 34 for the last one to show.
    for (float y : {-3.5f, 0.0f, 8.0f, 20.0f, 30.0f}) {
        fly_to({-2, y, 1});
        ASSERT_TRUE(blob().active_in_hierarchy()) << y;
        EXPECT_LT(darkness(), last) << y;
        last = darkness();
    }
    fly_to({-2, kLow.top + Kite_Shadow::kFadeHeight + 1, 1});
    EXPECT_FALSE(blob().active_in_hierarchy());
    fly_to({-2, 0, 1});
    EXPECT_TRUE(blob().active_in_hierarchy());
}

TEST_F(ShadowTest, NoShadowWithoutTheKiteOrWithoutAnActiveCity) {
    fly_to({-2, 0, 1});
    ASSERT_TRUE(blob().active_in_hierarchy());
    kite->set_active(false);
    engine.frames(1);
    EXPECT_FALSE(blob().active_in_hierarchy());
    // The kite is brought back before the city goes, so that the second check depends on the
    // missing map alone.
    kite->set_active(true);
    city->set_active(false);
    engine.frames(1);
    EXPECT_FALSE(blob().active_in_hierarchy());
}
