#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

using namespace eng;

namespace {

// One image of 200 x 100 canvas units with its lower-left corner at (100, 200).
struct ImageScene {
    Engine engine;
    Object& canvas = engine.create("Canvas");
    Object& obj = engine.create("Image", &canvas);
    Image& image;
    DrawList out;

    ImageScene() : image(obj.add<Image>()) {
        canvas.add<Canvas>();
        auto& rt = obj.add<RectTransform>();
        rt.anchor_min = rt.anchor_max = rt.pivot = {0, 0};
        rt.anchored_position = {100, 200};
        rt.size_delta = {200, 100};
    }
    const std::vector<DrawVertex>& draw() {
        out.clear();
        image.draw(out);
        static const std::vector<DrawVertex> none;
        return out.commands.empty() ? none : out.commands.back().vertices;
    }
};

float area(const std::vector<DrawVertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vec2 p = v[i].pos, q = v[i + 1].pos, r = v[i + 2].pos;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

Rect bounds(const std::vector<DrawVertex>& v) {
    Rect b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (auto& d : v) {
        b.min = {std::min(b.min.x, d.pos.x), std::min(b.min.y, d.pos.y)};
        b.max = {std::max(b.max.x, d.pos.x), std::max(b.max.y, d.pos.y)};
    }
    return b;
}

// The image's rect in the draw list's space (top-left origin, y down).
const Rect kDrawRect{{100, 1080 - 300}, {300, 1080 - 200}};
const float kFullArea = 200 * 100;

}  // namespace

TEST(ImageFill, GeometryCoversTheFilledPart) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        float amount;
        size_t triangles;
        float area_share;
        Rect draw_bounds;
    };
    using F = Image::FillMethod;
    const Rect left_half{{100, 780}, {200, 880}};
    const Rect bottom_quarter{{100, 855}, {300, 880}};
    const Rect top_right{{200, 780}, {300, 830}};
    const std::vector<Case> cases = {
        {"no fill draws the whole rect", F::None, 0.3f, 2, 1, kDrawRect},
        {"horizontal half covers the left half", F::Horizontal, 0.5f, 2, 0.5f, left_half},
        {"vertical quarter covers the bottom quarter", F::Vertical, 0.25f, 2, 0.25f,
         bottom_quarter},
        {"radial quarter is one quadrant's two triangles", F::Radial360, 0.25f, 2, 0.25f,
         top_right},
        {"radial half", F::Radial360, 0.5f, 4, 0.5f, {{200, 780}, {300, 880}}},
        {"radial three quarters", F::Radial360, 0.75f, 6, 0.75f, kDrawRect},
        {"radial full", F::Radial360, 1.0f, 8, 1, kDrawRect},
        {"horizontal above one is clamped", F::Horizontal, 1.5f, 2, 1, kDrawRect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageScene s;
        s.image.fill_method = c.method;
        s.image.fill_amount = c.amount;
        const auto& v = s.draw();
        EXPECT_EQ(v.size() / 3, c.triangles);
        EXPECT_NEAR(area(v), kFullArea * c.area_share, 0.5f);
        Rect b = bounds(v);
        EXPECT_NEAR(b.min.x, c.draw_bounds.min.x, 1e-3);
        EXPECT_NEAR(b.min.y, c.draw_bounds.min.y, 1e-3);
        EXPECT_NEAR(b.max.x, c.draw_bounds.max.x, 1e-3);
        EXPECT_NEAR(b.max.y, c.draw_bounds.max.y, 1e-3);
    }
}

TEST(ImageFill, NothingIsEmittedAtFillZero) {
    for (auto m : {Image::FillMethod::Horizontal, Image::FillMethod::Vertical,
                   Image::FillMethod::Radial360}) {
        ImageScene s;
        s.image.fill_method = m;
        s.image.fill_amount = 0;
        s.draw();
        EXPECT_EQ(s.out.triangle_count(), 0u) << static_cast<int>(m);
    }
}

TEST(ImageFill, PartialFillCropsTheTextureInsteadOfSquashingIt) {
    ImageScene s;
    s.image.texture = Texture::make(4, 4, [](float, float) { return Color{}; });
    s.image.fill_method = Image::FillMethod::Horizontal;
    s.image.fill_amount = 0.5f;
    const auto& v = s.draw();
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(s.out.commands.back().texture, s.image.texture);
    float max_u = 0;
    for (auto& d : v) max_u = std::max(max_u, d.uv.x);
    EXPECT_NEAR(max_u, 0.5f, 1e-5);
    // The top edge on screen (smallest y) samples the top of the picture (v = 0).
    for (auto& d : v) {
        if (std::fabs(d.pos.y - 780) < 1e-3) {
            EXPECT_NEAR(d.uv.y, 0, 1e-5);
        }
    }
}

TEST(ImageShape, RoundedCornersStayInsideTheRectAndCutTheCorners) {
    ImageScene s;
    s.image.corner_radius = 20;
    const auto& v = s.draw();
    ASSERT_GT(v.size() / 3, 2u);
    Rect b = bounds(v);
    EXPECT_NEAR(b.min.x, kDrawRect.min.x, 1e-3);
    EXPECT_NEAR(b.max.y, kDrawRect.max.y, 1e-3);
    // Four quarter circles of radius 20 are missing from the corners; the polygon
    // standing in for the arcs lies inside them, so a little more is missing.
    float missing = (4 - kPi) * 20 * 20;
    EXPECT_LT(area(v), kFullArea - missing + 0.5f);
    EXPECT_GT(area(v), kFullArea - 1.05f * missing);
    for (auto& d : v) {
        bool at_corner = (std::fabs(d.pos.x - 100) < 1 || std::fabs(d.pos.x - 300) < 1) &&
                         (std::fabs(d.pos.y - 780) < 1 || std::fabs(d.pos.y - 880) < 1);
        EXPECT_FALSE(at_corner) << d.pos.x << "," << d.pos.y;
    }
}

// How many of the triangles cover `p` (strictly inside, so shared edges do not count).
int cover_count(const std::vector<DrawVertex>& v, Vec2 p) {
    int n = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        auto side = [&](Vec2 a, Vec2 b) {
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        };
        float d0 = side(v[i].pos, v[i + 1].pos), d1 = side(v[i + 1].pos, v[i + 2].pos),
              d2 = side(v[i + 2].pos, v[i].pos);
        if ((d0 > 1e-3f && d1 > 1e-3f && d2 > 1e-3f) || (d0 < -1e-3f && d1 < -1e-3f && d2 < -1e-3f))
            ++n;
    }
    return n;
}

struct RoundCase {
    const char* name;
    float radius;
};

class RoundedShape : public ::testing::TestWithParam<RoundCase> {};

// A blended panel drawn twice over a pixel shows darker there: the triangles of a rounded
// rect must tile it, each point of it under exactly one, and nothing in the cut corners.
TEST_P(RoundedShape, TrianglesTileTheShapeWithoutOverlapOrGap) {
    ImageScene s;
    s.image.corner_radius = GetParam().radius;
    const auto& v = s.draw();
    const float rad = std::min(GetParam().radius, 50.0f);
    int inside = 0;
    for (float y = kDrawRect.min.y + 0.37f; y < kDrawRect.max.y; y += 1.91f)
        for (float x = kDrawRect.min.x + 0.53f; x < kDrawRect.max.x; x += 1.73f) {
            // Distance beyond the nearest corner circle (negative inside the shape).
            float cx = std::clamp(x, kDrawRect.min.x + rad, kDrawRect.max.x - rad);
            float cy = std::clamp(y, kDrawRect.min.y + rad, kDrawRect.max.y - rad);
            float out = std::hypot(x - cx, y - cy) - rad;
            if (out < -1.0f) {  // clear of the arcs' chords
                ++inside;
                EXPECT_EQ(cover_count(v, {x, y}), 1) << x << "," << y;
            } else if (out > 0.1f) {
                EXPECT_EQ(cover_count(v, {x, y}), 0) << x << "," << y;
            }
        }
    EXPECT_GT(inside, 2000);
}

std::string round_name(const ::testing::TestParamInfo<RoundCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Radii, RoundedShape,
                         ::testing::Values(RoundCase{"Small", 6}, RoundCase{"Panel", 24},
                                           RoundCase{"Pill", 50}, RoundCase{"BeyondHalf", 80}),
                         round_name);

TEST(ImageShape, RotationTurnsTheTrianglesAndPreserveAspectFitsTheTexture) {
    ImageScene s;
    s.obj.get<RectTransform>()->pivot = {0.5f, 0.5f};
    s.obj.get<RectTransform>()->anchored_position = {200, 250};  // same rect, centred pivot
    s.obj.set_local_euler({0, 0, 90});
    Rect b = bounds(s.draw());
    // 200 x 100 turned a quarter is 100 wide and 200 tall about the same centre.
    EXPECT_NEAR(b.max.x - b.min.x, 100, 1e-3);
    EXPECT_NEAR(b.max.y - b.min.y, 200, 1e-3);
    EXPECT_NEAR((b.min.x + b.max.x) / 2, 200, 1e-3);

    s.obj.set_local_euler({0, 0, 0});
    s.image.texture = Texture::make(10, 10, [](float, float) { return Color{}; });
    s.image.preserve_aspect = true;
    b = bounds(s.draw());
    EXPECT_NEAR(b.max.x - b.min.x, 100, 1e-3);  // a square picture in a 200 x 100 rect
    EXPECT_NEAR(b.max.y - b.min.y, 100, 1e-3);
    EXPECT_NEAR((b.min.x + b.max.x) / 2, 200, 1e-3);
}

// A window over a veil: the veil leaves out what the window hides, and only that.
struct CoverScene : ImageScene {
    Object& top = engine.create("Window", &canvas);
    Image& cover_image = top.add<Image>(Color{0.1f, 0.1f, 0.2f, 1});

    CoverScene() {
        auto& rt = top.add<RectTransform>();
        rt.anchor_min = rt.anchor_max = rt.pivot = {0, 0};
        rt.anchored_position = {140, 220};  // 120 x 60 inside the image's 200 x 100
        rt.size_delta = {120, 60};
        cover_image.corner_radius = 16;
        image.cover = &top;
    }
    std::vector<DrawVertex> cover_triangles() {
        DrawList l;
        cover_image.draw(l);
        return l.commands.empty() ? std::vector<DrawVertex>{} : l.commands.back().vertices;
    }
};

class CoveredShape : public ::testing::TestWithParam<RoundCase> {};

// Every point of the image is drawn once, by the image or (where it is left out) by the
// window over it; nothing of the image lies under the window's inner part.
TEST_P(CoveredShape, TheImageLeavesOutOnlyWhatTheCoverHides) {
    CoverScene s;
    s.image.corner_radius = GetParam().radius;
    const auto v = s.draw();
    const auto top = s.cover_triangles();
    ASSERT_LT(area(v), kFullArea - 0.5f * 120 * 60);
    const float rad = std::min(GetParam().radius, 50.0f);
    for (float y = kDrawRect.min.y + 0.37f; y < kDrawRect.max.y; y += 1.91f)
        for (float x = kDrawRect.min.x + 0.53f; x < kDrawRect.max.x; x += 1.73f) {
            float cx = std::clamp(x, kDrawRect.min.x + rad, kDrawRect.max.x - rad);
            float cy = std::clamp(y, kDrawRect.min.y + rad, kDrawRect.max.y - rad);
            if (std::hypot(x - cx, y - cy) - rad > -1.0f) continue;  // near or past the arcs
            const int mine = cover_count(v, {x, y});
            EXPECT_LE(mine, 1) << x << "," << y;
            if (mine == 0) {
                EXPECT_EQ(cover_count(top, {x, y}), 1) << x << "," << y;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Radii, CoveredShape,
                         ::testing::Values(RoundCase{"Veil", 0}, RoundCase{"Shadow", 24},
                                           RoundCase{"Pill", 50}),
                         round_name);

struct UncoveredCase {
    const char* name;
    void (*change)(CoverScene&);
};

class Uncovered : public ::testing::TestWithParam<UncoveredCase> {};

std::string uncovered_name(const ::testing::TestParamInfo<UncoveredCase>& p) {
    return p.param.name;
}

TEST_P(Uncovered, TheWholeImageIsDrawnWhenTheCoverCannotHideIt) {
    CoverScene s;
    ASSERT_LT(area(s.draw()), kFullArea - 1000);  // the cover works as set up
    GetParam().change(s);
    EXPECT_NEAR(area(s.draw()), kFullArea, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Uncovered,
    ::testing::Values(
        UncoveredCase{"FadedCover", [](CoverScene& s) { s.cover_image.color.a = 0.97f; }},
        UncoveredCase{"InactiveCover", [](CoverScene& s) { s.top.set_active(false); }},
        UncoveredCase{"TurnedCover",
                      [](CoverScene& s) {
                          s.top.set_local_euler({0, 0, 10});
                      }},
        UncoveredCase{"SeeThroughPicture",
                      [](CoverScene& s) {
                          s.cover_image.texture = Texture::make(4, 4, [](float, float) {
                              return Color{1, 1, 1, 0.5f};
                          });
                      }},
        // Moved to the end of the canvas's children, the image is drawn after the cover.
        UncoveredCase{"CoverDrawnFirst",
                      [](CoverScene& s) {
                          s.obj.set_parent(nullptr, false);
                          s.obj.set_parent(&s.canvas, false);
                      }},
        UncoveredCase{"NotASibling", [](CoverScene& s) { s.top.set_parent(&s.obj, false); }}),
    uncovered_name);

// The rect an opaque shape declares it paints over, for a backend to leave out what
// lies behind it: wholly inside the shape (clear of its rounded corners), and the bulk of it.
TEST(ImageOccluder, AnOpaqueShapeDeclaresARectItWhollyCovers) {
    for (float radius : {0.0f, 16.0f, 30.0f}) {
        CoverScene s;
        s.cover_image.corner_radius = radius;
        DrawList l;
        s.cover_image.draw(l);
        ASSERT_EQ(l.occluders.size(), 1u) << radius;
        const Occluder o = l.occluders[0];
        // Declared before its own triangles, which come in a command of their own.
        EXPECT_EQ(o.from, 0u);
        ASSERT_FALSE(l.commands.empty());
        const auto& v = l.commands.back().vertices;
        EXPECT_GT((o.max.x - o.min.x) * (o.max.y - o.min.y), 0.5f * 120 * 60) << radius;
        for (float y = o.min.y; y <= o.max.y; y += (o.max.y - o.min.y) / 17)
            for (float x = o.min.x; x <= o.max.x; x += (o.max.x - o.min.x) / 23)
                EXPECT_EQ(cover_count(v, {x, y}), 1) << radius << ": " << x << "," << y;
    }
}

TEST(ImageOccluder, ATriangleAfterAnOccluderStartsACommandOfItsOwn) {
    DrawList l;
    DrawVertex a{{0, 0}, {1, 1, 1, 1}}, b{{10, 0}, {1, 1, 1, 1}}, c{{0, 10}, {1, 1, 1, 1}};
    l.triangle(a, b, c);
    l.occlude({0, 0}, {10, 10});
    l.triangle(a, b, c);
    l.triangle(a, b, c);
    ASSERT_EQ(l.commands.size(), 2u);
    EXPECT_EQ(l.occluders[0].from, 1u);
    EXPECT_EQ(l.commands[1].vertices.size(), 6u);
}

struct NoOccluderCase {
    const char* name;
    void (*change)(CoverScene&);
};

class NoOccluder : public ::testing::TestWithParam<NoOccluderCase> {};

TEST_P(NoOccluder, AShapeThatLetsSomethingThroughDeclaresNone) {
    CoverScene s;
    GetParam().change(s);
    DrawList l;
    s.cover_image.draw(l);
    EXPECT_FALSE(l.commands.empty());
    EXPECT_TRUE(l.occluders.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoOccluder,
    ::testing::Values(
        NoOccluderCase{"Faded", [](CoverScene& s) { s.cover_image.color.a = 0.97f; }},
        NoOccluderCase{"Turned", [](CoverScene& s) { s.top.set_local_euler({0, 0, 10}); }},
        NoOccluderCase{"SeeThroughPicture",
                       [](CoverScene& s) {
                           s.cover_image.texture = Texture::make(
                               4, 4, [](float, float) { return Color{1, 1, 1, 0.5f}; });
                       }},
        NoOccluderCase{"PartlyFilled",
                       [](CoverScene& s) {
                           s.cover_image.fill_method = Image::FillMethod::Horizontal;
                           s.cover_image.fill_amount = 0.5f;
                       }}),
    [](const auto& p) { return std::string(p.param.name); });
