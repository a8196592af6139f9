/*
 * Checks the layout arithmetic that turns anchors, pivot, offset and size into rectangles, first
 * in the parent's space and then on the canvas with scale and rotation applied. Expected numbers
 * assume a canvas of 1920 by 1080 units with the origin at the lower left and y pointing up.
 * Objects are placed and queried without running a frame, so rects must follow the fields and
 * transforms at once.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

using namespace eng;

namespace {

// The defaults give a 100 by 100 box centred on its parent. The cases fill this by position, so
// the order of the fields must not change.
struct Layout {
    Vec2 anchor_min{0.5f, 0.5f}, anchor_max{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 anchored{0, 0}, size_delta{100, 100};
    Vec2 scale{1, 1};
    float rotation = 0;
};

// Scale and rotation belong to the object and not to the RectTransform, so they are set there; the
// layout is turned about z only, in degrees.
RectTransform& place(Object& o, const Layout& l) {
    auto& rt = o.add<RectTransform>();
    rt.anchor_min = l.anchor_min;
    rt.anchor_max = l.anchor_max;
    rt.pivot = l.pivot;
    rt.anchored_position = l.anchored;
    rt.size_delta = l.size_delta;
    o.set_local_scale({l.scale.x, l.scale.y, 1});
    o.set_local_euler({0, 0, l.rotation});
    return rt;
}

// Compares with a tolerance because scaling and rotating leave small rounding errors.
void expect_rect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.min.x, want.min.x, 1e-3) << what;
    EXPECT_NEAR(got.min.y, want.min.y, 1e-3) << what;
    EXPECT_NEAR(got.max.x, want.max.x, 1e-3) << what;
    EXPECT_NEAR(got.max.y, want.max.y, 1e-3) << what;
}

struct Case {
    const char* name;
    std::optional<Layout> parent;  // none: the child sits right under the canvas
    bool plain_object_between;     // an object without a RectTransform in between
    Layout child;
    // Leaves out the object's own scale and rotation, which show up only in world_rect: a 100-unit
    // box scaled by 2 keeps its size here and doubles there.
    Rect rect;        // expected rect() in the parent rect's space
    Rect world_rect;  // expected bounds on the canvas
};

}  // namespace

TEST(RectTransform, LaysOutAnchorsPivotScaleRotationAndNesting) {
    // Parent covering the lower-left quarter of the canvas: (0,0)-(960,540).
    Layout quarter{{0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    // The pivot moves to the lower-left corner so that scaling keeps that corner at (0,0). The
    // parent then covers (0,0)-(480,270), and the child's 860 to 960 lands at 430 to 480.
    Layout quarter_half_scale = quarter;
    quarter_half_scale.pivot = {0, 0};
    quarter_half_scale.scale = {0.5f, 0.5f};
    Layout top_right_corner{{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}};

    // size_delta is added to the span between the anchors. In the stretched case that makes 1920 -
    // 40 = 1880 by 1080 - 60 = 1020, centred at (950, 530), hence (10, 20) to (1890, 1040). Where
    // the anchors coincide the span is 0 and size_delta is the size itself. In the rotated case,
    // 200 by 100 turned by 90 degrees about the centre (960, 540) gives bounds 100 wide and 200
    // high.
    const std::vector<Case> cases = {
        {"point anchors at the centre",
         {},
         false,
         Layout{},
         {{910, 490}, {1010, 590}},
         {{910, 490}, {1010, 590}}},
        {"stretched anchors with offsets",
         {},
         false,
         Layout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}},
         {{10, 20}, {1890, 1040}},
         {{10, 20}, {1890, 1040}}},
        {"stretched on one axis only",
         {},
         false,
         Layout{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 100}, {-100, 80}},
         {{50, 600}, {1870, 680}},
         {{50, 600}, {1870, 680}}},
        {"lower-left anchor and pivot",
         {},
         false,
         Layout{{0, 0}, {0, 0}, {0, 0}, {50, 60}, {200, 100}},
         {{50, 60}, {250, 160}},
         {{50, 60}, {250, 160}}},
        {"top-right anchor and pivot",
         {},
         false,
         Layout{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
         {{1810, 1020}, {1910, 1070}},
         {{1810, 1020}, {1910, 1070}}},
        {"scale about a centre pivot",
         {},
         false,
         Layout{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {2, 2}},
         {{910, 490}, {1010, 590}},
         {{860, 440}, {1060, 640}}},
        {"scale about a corner pivot",
         {},
         false,
         Layout{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {2, 3}},
         {{0, 0}, {100, 100}},
         {{0, 0}, {200, 300}}},
        {"rotation swaps the bounds",
         {},
         false,
         Layout{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {1, 1}, 90},
         {{860, 490}, {1060, 590}},
         {{910, 440}, {1010, 640}}},
        {"child in a corner of a parent",
         quarter,
         false,
         top_right_corner,
         {{860, 440}, {960, 540}},
         {{860, 440}, {960, 540}}},
        {"parent scale carries to the child",
         quarter_half_scale,
         false,
         top_right_corner,
         {{860, 440}, {960, 540}},
         {{430, 220}, {480, 270}}},
        {"a plain object in between passes the parent rect through",
         quarter,
         true,
         top_right_corner,
         {{860, 440}, {960, 540}},
         {{860, 440}, {960, 540}}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Object& canvas = engine.create("Canvas");
        canvas.add<Canvas>();
        // Moves down the chain as objects are added, so the child ends up under the last one
        // created.
        Object* parent = &canvas;
        if (c.parent) {
            parent = &engine.create("Parent", &canvas);
            place(*parent, *c.parent);
        }
        // The group gets no RectTransform, so the child must measure against the nearest rect
        // above it.
        if (c.plain_object_between) parent = &engine.create("Group", parent);
        Object& child = engine.create("Child", parent);
        RectTransform& rt = place(child, c.child);
        expect_rect(rt.rect(), c.rect, "rect");
        expect_rect(rt.world_rect(), c.world_rect, "world_rect");
    }
}

TEST(RectTransform, RotationIsCounterClockwiseOnTheCanvas) {
    Engine engine;
    Object& canvas = engine.create("Canvas");
    canvas.add<Canvas>();
    Object& arm = engine.create("Arm", &canvas);
    place(arm, Layout{});  // centred at (960, 540)
    arm.set_local_euler({0, 0, 90});
    Object& tip = engine.create("Tip", &arm);
    RectTransform& rt =
        place(tip, Layout{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {10, 10}});
    // 200 units to the right of the arm's pivot, turned a quarter left: straight above it.
    Vec2 p = rt.world_pivot();
    EXPECT_NEAR(p.x, 960, 1e-3);
    // Turning the other way would put the tip at 340.
    EXPECT_NEAR(p.y, 740, 1e-3);
}

TEST(RectTransform, OffsetsRoundTripAndSetWorldPivotLandsUnderATransformedParent) {
    Engine engine;
    Object& canvas = engine.create("Canvas");
    canvas.add<Canvas>();
    Object& panel = engine.create("Panel", &canvas);
    // Stretched over the whole canvas with a lopsided pivot, to show that the offsets don't depend
    // on where the pivot is.
    RectTransform& prt = place(panel, Layout{{0, 0}, {1, 1}, {0.3f, 0.7f}, {0, 0}, {0, 0}});
    // Offsets are measured from the anchor corners, so the far corner is (1920 - 35, 1080 - 45) =
    // (1885, 1035).
    prt.set_offsets({15, 25}, {-35, -45});
    EXPECT_NEAR(prt.offset_min().x, 15, 1e-4);
    EXPECT_NEAR(prt.offset_min().y, 25, 1e-4);
    EXPECT_NEAR(prt.offset_max().x, -35, 1e-4);
    EXPECT_NEAR(prt.offset_max().y, -45, 1e-4);
    expect_rect(prt.rect(), {{15, 25}, {1885, 1035}}, "panel");

    // Unequal scale together with a rotation means that set_world_pivot has to undo the parent's
    // full transform; undoing just a shift or a single scale factor would miss the target.
    panel.set_local_scale({0.5f, 2, 1});
    panel.set_local_euler({0, 0, 30});
    Object& dot = engine.create("Dot", &panel);
    RectTransform& rt = place(dot, Layout{{0.2f, 0.9f}, {0.2f, 0.9f}, {0, 1}, {3, 4}, {20, 20}});
    // The point is given on the canvas, and the offset (3, 4) set above has to give way to
    // whatever reaches it.
    rt.set_world_pivot({400, 300});
    // Looser than the checks above, as the point goes through the parent's transform backwards and
    // then forwards again.
    EXPECT_NEAR(rt.world_pivot().x, 400, 1e-2);
    EXPECT_NEAR(rt.world_pivot().y, 300, 1e-2);
}
