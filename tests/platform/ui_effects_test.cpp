/*
 * Checks UI effects by reading back the triangles they leave in a draw list. The scene gives its
 * list to UiSystem, and frame() empties it and runs one engine frame, so vertices() holds what
 * that frame drew, in paint order. Tests tell an effect from its surroundings by vertex colour or
 * by counting vertices. The particle burst is also advanced and drawn by hand, to reach a chosen
 * age without running many frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/draw_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/ui_drawable.h"
#include "platform/ui/ui_particle_burst.h"
#include "platform/ui/ui_system.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

struct EffectScene {
    Engine engine;
    DrawList list;
    Input& in = engine.add_system<Input>();
    UiSystem& ui = engine.add_system<UiSystem>();
    Object& canvas = engine.create("Canvas");

    EffectScene() {
        canvas.add<Canvas>();
        // UiSystem is given the address of the list, so the scene must not be moved or copied.
        ui.set_draw_list(&list);
    }
    Object& box(const std::string& name, Rect r, Object* parent = nullptr) {
        return test::ui_box(engine, parent ? *parent : canvas, name, r);
    }
    // One frame, drawn into a fresh list.
    void frame() {
        // Without this, triangles of earlier frames would stay in the list and spoil the exact
        // counts below.
        list.clear();
        engine.frames(1);
    }
    // Joins the vertices of all commands in order, so a test need not know how the drawing was
    // split into commands.
    std::vector<DrawVertex> vertices() const {
        std::vector<DrawVertex> out;
        for (auto& c : list.commands) out.insert(out.end(), c.vertices.begin(), c.vertices.end());
        return out;
    }
};

// A drawable that paints one flat triangle of its colour.
struct Marker : Component, UiDrawable {
    explicit Marker(Color c) : color(c) {}
    Color color;
    void draw_ui(DrawList& out) const override {
        // The three corners coincide, so the triangle has no area. Only its colour and its place
        // in the list matter.
        DrawVertex v;
        v.color = color;
        out.triangle(v, v, v);
    }
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

}  // namespace

TEST(UiDrawable, DrawsAfterTheImageOfItsObjectAndBeforeItsChildren) {
    EffectScene s;
    Object& button = s.box("Tab", {{0, 0}, {100, 100}});
    button.add<Image>(kRed);
    auto& marker = button.add<Marker>(kGreen);
    s.box("Icon", {{10, 10}, {50, 50}}, &button).add<Image>(kBlue);
    s.frame();
    // Runs of one colour collapse into a single entry, so the six vertices of an image count once.
    // A colour that came back later would appear twice and fail the comparison.
    std::vector<Color> order;
    for (const DrawVertex& v : s.vertices())
        if (order.empty() || !(order.back() == v.color)) order.push_back(v.color);
    EXPECT_EQ(order, (std::vector<Color>{kRed, kGreen, kBlue}));

    // A switched-off drawable draws nothing.
    marker.set_enabled(false);
    s.frame();
    for (const DrawVertex& v : s.vertices()) EXPECT_FALSE(v.color == kGreen);
}

TEST(ShineEffect, ABandSweepsAcrossInsideTheRectOncePerPeriod) {
    EffectScene s;
    Object& tab = s.box("KiteBtn", {{200, 100}, {600, 300}});
    tab.add<Image>(Color::rgb8(40, 80, 160));
    auto& shine = tab.add<ShineEffect>();
    shine.period = 2.0f;
    shine.sweep_time = 0.5f;
    // Counts the image's vertices with the shine off. As a drawable paints after its object's
    // image, whatever lies past this count in later frames belongs to the band.
    const size_t image_vertices = [&] {
        shine.set_enabled(false);
        s.frame();
        return s.vertices().size();
    }();

    shine.set_enabled(true);
    struct Sample {
        int frames;  // more frames of 1/60 s
        bool band;   // expects band triangles in the frame
    };
    // 0.25 s: mid-sweep; 0.75 s: resting between sweeps; 2.25 s: mid-sweep again.
    const std::vector<Sample> samples = {{15, true}, {30, false}, {90, true}};
    // The frame counts add up: 15, 45 and 135 frames are 0.25, 0.75 and 2.25 s. The last is 0.25 s
    // into the second period, halfway through a 0.5 s sweep, hence the band position of 0.5
    // checked at the end.
    for (const Sample& smp : samples) {
        for (int i = 0; i < smp.frames; ++i) s.frame();
        SCOPED_TRACE(shine.phase());
        const std::vector<DrawVertex> all = s.vertices();
        // Asserted, because a shorter list would put the start of the band range past its end.
        ASSERT_GE(all.size(), image_vertices);
        const std::vector<DrawVertex> band(all.begin() + image_vertices, all.end());
        EXPECT_EQ(!band.empty(), smp.band);
        EXPECT_EQ(shine.sweeping(), smp.band);
        float brightest = 0;
        for (const DrawVertex& v : band) {
            // Draw space is y down: canvas y 100..300 is 780..980.
            EXPECT_GE(v.pos.x, 200 - 1e-3f);
            EXPECT_LE(v.pos.x, 600 + 1e-3f);
            EXPECT_GE(v.pos.y, 780 - 1e-3f);
            EXPECT_LE(v.pos.y, 980 + 1e-3f);
            brightest = std::max(brightest, v.color.a);
        }
        // Between sweeps there are no band vertices and brightest stays 0, so the peak alpha is
        // compared only while a band shows.
        if (smp.band) {
            EXPECT_NEAR(brightest, shine.color.a, 1e-4f);
        }
    }
    // Mid-sweep the band's centre is in the middle of the rect.
    EXPECT_NEAR(shine.band_position(), 0.5f, 0.02f);
}

// The burst's age is the sum of all steps: one frame, then 0.6 s, then 0.5 s, about 1.12 s in
// total, which is past the lifetime of 1 s.
TEST(UiParticleBurst, ThrowsCountParticlesThatFallFadeAndDie) {
    EffectScene s;
    Object& coin = s.box("GetCoin_Particle", {{900, 500}, {1000, 600}});
    auto& burst = coin.add<UiParticleBurst>();
    burst.count = 12;
    burst.lifetime = 1.0f;
    burst.color = Color::rgb8(255, 200, 40);
    s.frame();
    EXPECT_FALSE(burst.playing());

    burst.play();
    ASSERT_EQ(burst.particles().size(), 12u);
    for (auto& p : burst.particles()) {
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // argument.
        EXPECT_TRUE((Rect{{900, 500}, {1000, 600}}.contains(p.position)));
        EXPECT_GT(p.velocity.y, 0);  // thrown upward first
    }
    s.frame();
    // Two triangles, six vertices, for each of the 12 particles. The object has no image, so
    // nothing else is in the list.
    EXPECT_EQ(s.vertices().size(), 12u * 6);

    // Gravity wins: every particle ends up falling.
    burst.advance(0.6f);
    for (auto& p : burst.particles()) EXPECT_LT(p.velocity.y, 0);
    // Past half its life a particle is fading.
    s.list.clear();
    // Drawn directly, because a frame would also move the burst's clock on.
    burst.draw_ui(s.list);
    for (const DrawVertex& v : s.vertices()) EXPECT_LT(v.color.a, 1.0f);

    burst.advance(0.5f);
    EXPECT_FALSE(burst.playing());
    s.frame();
    EXPECT_TRUE(s.vertices().empty());

    // Hiding the object drops a burst in flight.
    burst.play();
    // No frame runs before the check, so hiding must stop the burst immediately.
    coin.set_active(false);
    EXPECT_FALSE(burst.playing());
}
