/*
 * Calls each of the functions that build UI objects in code and inspects what comes back: name,
 * parent, rect, colours, text style and draw order. The tests share a fixture whose box has round
 * coordinates, so expected rects can be worked out by hand from anchor, pivot, position and size.
 * Most checks are tables of cases run through one loop. No frames are run, so the results must
 * hold as soon as a maker returns.
 */
#include "platform/ui/ui_kit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace eng;

namespace {

// A canvas with one box covering (100, 100) to (500, 300); every maker builds into the box.
struct KitScene {
    // The members below build on one another, so their order matters: engine, scene, canvas, then
    // box.
    Engine engine;
    Scene& s = engine.active_scene();
    Object& root = ui::canvas(s, "Kit_Can", 3);
    // The last argument puts the pivot in the lower-left corner, so (100, 100) is that corner.
    // With the default middle pivot the box would cover (-100, 0) to (300, 200) instead.
    Object& box = ui::placed(s, root, "Box", {0, 0}, {100, 100}, {400, 200}, {0, 0});
};

// The text names the failing case, since the callers' loop sets no trace.
void expect_rect(Rect got, Rect want, const std::string& what) {
    EXPECT_FLOAT_EQ(got.min.x, want.min.x) << what;
    EXPECT_FLOAT_EQ(got.min.y, want.min.y) << what;
    EXPECT_FLOAT_EQ(got.max.x, want.max.x) << what;
    EXPECT_FLOAT_EQ(got.max.y, want.max.y) << what;
}

TEST(UiKit, EveryMakerPlacesItsObjectUnderTheParentAtTheRectItsAnchorPivotPositionAndSizeGive) {
    KitScene k;
    struct Case {
        const char* name;
        // Some makers return the object and others the component they added; the lambdas for the
        // latter end in object() so that all cases fit one signature.
        std::function<Object&(KitScene&)> make;
        Rect want;  // on the canvas
        bool catches_touches;
    };
    const Case cases[] = {
        // The pivot defaults to the middle: (110, 120) is the rect's centre.
        {"Placed",
         [](KitScene& kit) -> Object& {
             // The box's corner (100, 100) plus (10, 20) gives the centre; half of 40 by 30 taken
             // off gives (90, 105).
             return ui::placed(kit.s, kit.box, "Placed", {0, 0}, {10, 20}, {40, 30});
         },
         {{90, 105}, {130, 135}},
         false},
        // Anchored at the top-right corner (500, 300), hanging from its own top-right.
        {"Panel",
         [](KitScene& kit) -> Object& {
             // From (500, 300), the offset (-10, -20) puts the panel's own top-right corner at
             // (490, 280); 50 by 40 then reaches down to (440, 240).
             return ui::panel(kit.s, kit.box, "Panel", {1, 1}, {-10, -20}, {50, 40}, {1, 0, 0, 1},
                              6, {1, 1});
         },
         {{440, 240}, {490, 280}},
         false},
        // Top middle (300, 300), its top-left corner 24 units below it.
        {"Label",
         [](KitScene& kit) -> Object& {
             return ui::label(kit.s, kit.box, "Label", "hi", {0.5f, 1}, {0, -24}, {120, 36}, {},
                              {0, 1})
                 .object();
         },
         {{300, 240}, {420, 276}},
         false},
        {"Image",
         [](KitScene& kit) -> Object& {
             // The anchor is the middle of the left edge, (100, 200). Moved 40 right, the centre
             // is (140, 200), with 22 units to each side.
             return ui::image(kit.s, kit.box, "Image", nullptr, {0, 0.5f}, {40, 0}, {44, 44})
                 .object();
         },
         {{118, 178}, {162, 222}},
         false},
        // Bottom middle (300, 100), standing on its bottom edge.
        {"Button",
         [](KitScene& kit) -> Object& {
             return ui::button(kit.s, kit.box, "Button", {0.5f, 0}, {0, 40}, {380, 110},
                               {0, 1, 0, 1}, 55, nullptr, {0.5f, 0})
                 .object();
         },
         {{110, 140}, {490, 250}},
         true},
        // The right half of the box, inset by 8 on every side.
        {"Spanning",
         [](KitScene& kit) -> Object& {
             // The two anchors span (300, 100) to (500, 300) before the inset.
             return ui::spanning(kit.s, kit.box, "Spanning", {0.5f, 0}, {1, 1}, 8);
         },
         {{308, 108}, {492, 292}},
         false},
    };
    // The objects pile up in the same box, which is harmless because no rect depends on its
    // siblings.
    for (const Case& c : cases) {
        Object& o = c.make(k);
        EXPECT_EQ(o.name(), c.name);
        EXPECT_EQ(o.parent(), &k.box) << c.name;
        EXPECT_EQ(o.scene(), &k.s) << c.name;
        ASSERT_NE(o.get<RectTransform>(), nullptr) << c.name;
        expect_rect(o.get<RectTransform>()->world_rect(), c.want, c.name);
        const Image* img = o.get<Image>();
        // An object without an Image counts as not catching touches. One that has an Image must
        // have raycast_target off unless it is the button, or it could take taps meant for
        // something else.
        EXPECT_EQ(img && img->raycast_target, c.catches_touches) << c.name;
    }
}

TEST(UiKit, PanelsImagesAndButtonsShowTheCallersColourTextureAndCorners) {
    KitScene k;
    // The pixels don't matter here: the check compares pointers, to see that the image uses this
    // very texture.
    auto tex = Texture::make(4, 4, [](float, float) { return Color{1, 1, 1, 1}; });
    // All channels of red and tint differ, alpha included, so a swapped or dropped channel would
    // show.
    const Color red{0.9f, 0.1f, 0.2f, 0.8f}, tint{0.2f, 0.3f, 0.4f, 0.5f}, green{0, 1, 0, 1};

    const Image& panel =
        *ui::panel(k.s, k.box, "P", {0, 0}, {0, 0}, {10, 10}, red, 12).get<Image>();
    const Image& image = ui::image(k.s, k.box, "I", tex, {0, 0}, {0, 0}, {10, 10}, tint);
    int clicks = 0;
    Button& button =
        ui::button(k.s, k.box, "B", {0, 0}, {0, 0}, {10, 10}, green, 5, [&clicks] { ++clicks; });
    const Image& button_img = *button.object().get<Image>();

    struct Case {
        const char* what;
        const Image& img;
        Color color;
        // Null where the maker takes no texture and the image is a plain colour.
        const Texture* texture;
        float radius;
    };
    const Case cases[] = {
        {"panel", panel, red, nullptr, 12},
        {"image", image, tint, tex.get(), 0},
        {"button", button_img, green, nullptr, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.img.color, c.color) << c.what;
        EXPECT_EQ(c.img.texture.get(), c.texture) << c.what;
        EXPECT_FLOAT_EQ(c.img.corner_radius, c.radius) << c.what;
    }

    EXPECT_TRUE(button.interactable());
    // Called directly, so the listener is tested without touches or a UI system.
    button.click();
    button.click();
    EXPECT_EQ(clicks, 2);
    // Without a listener a click is simply nothing, not a call of an empty function.
    Button& bare = ui::button(k.s, k.box, "Bare", {0, 0}, {0, 0}, {10, 10}, green, 0, nullptr);
    EXPECT_NO_THROW(bare.click());
}

TEST(UiKit, LabelsCarryEveryFieldOfTheirStyleAndTheDefaultStyleIsABareTexts) {
    KitScene k;
    // Supplies the expected values of the default case, so that case keeps holding if the defaults
    // of Text change.
    const Text bare;
    struct Case {
        const char* name;
        ui::TextStyle style;
        float font;
        Color color;
        TextAlign align;
        bool bold, shadow, wrap;
    };
    // Body leaves out bold, shadow and wrap, and so also checks what a partly filled style falls
    // back to: false, false and true.
    const Case cases[] = {
        {"Default", {}, bare.font_size, bare.color, bare.align, bare.bold, bare.shadow, bare.wrap},
        {"Hud",
         {.font = 64,
          .color = {1, 0.9f, 0.5f, 1},
          .align = TextAlign::MiddleLeft,
          .bold = true,
          .shadow = true,
          .wrap = false},
         64,
         {1, 0.9f, 0.5f, 1},
         TextAlign::MiddleLeft,
         true,
         true,
         false},
        {"Body",
         {.font = 36, .color = {0.4f, 0.4f, 0.4f, 1}, .align = TextAlign::UpperLeft},
         36,
         {0.4f, 0.4f, 0.4f, 1},
         TextAlign::UpperLeft,
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        // The tags must come back from text() unchanged; the label doesn't strip them.
        const std::string str = std::string("<b>") + c.name + "</b>";
        const Text& t = ui::label(k.s, k.box, c.name, str, {0, 0}, {0, 0}, {200, 50}, c.style);
        EXPECT_EQ(t.text(), str) << c.name;
        EXPECT_FLOAT_EQ(t.font_size, c.font) << c.name;
        EXPECT_EQ(t.color, c.color) << c.name;
        EXPECT_EQ(t.align, c.align) << c.name;
        EXPECT_EQ(t.bold, c.bold) << c.name;
        EXPECT_EQ(t.shadow, c.shadow) << c.name;
        EXPECT_EQ(t.wrap, c.wrap) << c.name;
    }
}

TEST(UiKit, CanvasesAreRootsDrawnAtTheirOrderAndActiveOnlyWhenAsked) {
    KitScene k;
    struct Case {
        const char* name;
        int order;
        bool active;
    };
    // A negative order must be kept as given, and an inactive canvas must still have its Canvas
    // component.
    for (const Case& c : {Case{"Shown_Can", 30, true}, Case{"Closed_Can", -5, false}}) {
        Object& o = ui::canvas(k.s, c.name, c.order, c.active);
        EXPECT_EQ(o.parent(), nullptr) << c.name;
        ASSERT_NE(o.get<Canvas>(), nullptr) << c.name;
        EXPECT_EQ(o.get<Canvas>()->sort_order, c.order) << c.name;
        EXPECT_EQ(o.active_self(), c.active) << c.name;
    }
    // Building more canvases leaves the first one alone. It was made without the last argument, so
    // this also shows that a canvas is active by default.
    EXPECT_EQ(k.root.get<Canvas>()->sort_order, 3);
    EXPECT_TRUE(k.root.active_self());
}

}  // namespace
