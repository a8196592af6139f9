/*
 * Tests the UI system as a whole: the order canvases and their children are drawn in, which object
 * a touch reaches, and what is emitted for images and text. UiScene owns an engine with input and
 * UI systems and a draw list the frames draw into. Tests build objects with its helpers, queue
 * touches, run frames, and then read the draw list, a click log or the system's own queries.
 * Drawing and touch are two sides of one rule: what is drawn last is touched first.
 */
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/draw_list.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

using namespace eng;

namespace {

struct UiScene {
    Engine engine;
    Input& in = engine.add_system<Input>();
    UiSystem& ui = engine.add_system<UiSystem>();
    DrawList out;

    // Frames add their commands to this list, so a test that wants one frame's output clears it
    // before running that frame.
    UiScene() { ui.set_draw_list(&out); }

    Object& canvas(const std::string& name, int order) {
        Object& o = engine.create(name);
        o.add<Canvas>(order);
        return o;
    }
    // The rect is relative to the parent. Anchors and pivot at the corner make r.min the offset
    // from the parent's corner, so a child at (10,10) in a parent at (100,100) lies at (110,110).
    Object& box(const std::string& name, Object& parent, Rect r) {
        Object& o = engine.create(name, &parent);
        auto& rt = o.add<RectTransform>();
        rt.anchor_min = rt.anchor_max = rt.pivot = {0, 0};
        rt.anchored_position = r.min;
        rt.size_delta = r.size();
        return o;
    }
    // A button whose clicks are logged by name.
    Object& button(const std::string& name, Object& parent, Rect r, std::vector<std::string>& log) {
        Object& o = box(name, parent, r);
        o.add<Image>();
        // The log is captured by reference and must be alive whenever a click can arrive; the name
        // is copied.
        o.add<Button>().add_on_click([&log, name] { log.push_back(name); });
        return o;
    }
    void tap(int id, Vec2 p) {
        // Both ends of the tap are queued before any frame runs, then two frames let it be
        // handled, so the click is in the log when this returns.
        in.touch_begin(id, p);
        in.touch_end(id, p);
        engine.frames(2);
    }
    // Red channel of each triangle batch, in emission order (images are told apart by it).
    std::vector<float> batch_reds() {
        out.clear();
        engine.frames(1);
        std::vector<float> reds;
        // An image is two triangles, six vertices, so stepping by six reads one vertex per image
        // even when several images share a command.
        for (auto& c : out.commands)
            for (size_t i = 0; i < c.vertices.size(); i += 6) reds.push_back(c.vertices[i].color.r);
        return reds;
    }
};

const Rect kBox{{100, 100}, {300, 300}};

}  // namespace

TEST(UiSystem, DrawsCanvasesBySortOrderAndEachInHierarchyOrder) {
    UiScene s;
    Object& top = s.canvas("Top", 5);
    Object& bottom = s.canvas("Bottom", -1);
    s.box("T", top, kBox).add<Image>(Color{0.9f, 0, 0});
    Object& parent = s.box("P", bottom, kBox);
    parent.add<Image>(Color{0.1f, 0, 0});
    s.box("C1", parent, kBox).add<Image>(Color{0.2f, 0, 0});
    s.box("C2", parent, kBox).add<Image>(Color{0.3f, 0, 0});
    Object& hidden = s.box("H", bottom, kBox);
    hidden.add<Image>(Color{0.5f, 0, 0});
    hidden.set_active(false);

    // The Top image was created first but comes last, because its canvas has the higher sort
    // order. Within Bottom, the parent comes before its children and the children follow creation
    // order. The inactive object's 0.5 is absent.
    std::vector<float> expect = {0.1f, 0.2f, 0.3f, 0.9f};
    EXPECT_EQ(s.batch_reds(), expect);
    // Changed on a live canvas: the next frame must use the new order, which moves 0.9 to the
    // front.
    top.get<Canvas>()->sort_order = -5;
    expect = {0.9f, 0.1f, 0.2f, 0.3f};
    EXPECT_EQ(s.batch_reds(), expect);
}

TEST(UiSystem, TouchesGoToTheTopmostActiveTarget) {
    UiScene s;
    std::vector<std::string> log;
    Object& low = s.canvas("Low", 0);
    Object& high = s.canvas("High", 1);
    // Declared first but on the higher canvas: drawn last, so on top.
    Object& over = s.button("Over", high, kBox, log);
    s.button("Under", low, kBox, log);
    Object& first = s.button("First", low, {{400, 100}, {600, 300}}, log);
    s.button("Second", low, {{400, 100}, {600, 300}}, log);
    (void)first;

    s.tap(1, {200, 200});
    s.tap(2, {500, 200});
    over.set_active(false);
    s.tap(3, {200, 200});
    // Tap 1 goes to the higher canvas. Tap 2 falls where two siblings overlap exactly, and the
    // later one wins. Tap 3 repeats the first point with Over inactive, so it falls through to the
    // button below.
    std::vector<std::string> expect = {"Over", "Second", "Under"};
    EXPECT_EQ(log, expect);
    EXPECT_EQ(s.ui.raycast(s.engine, {200, 200})->name(), "Under");
    EXPECT_EQ(s.ui.raycast(s.engine, {1500, 900}), nullptr);
}

TEST(UiSystem, ATouchOnAChildImageReachesTheButtonAbove) {
    UiScene s;
    std::vector<std::string> log;
    Object& c = s.canvas("C", 0);
    Object& b = s.button("BT_Ok", c, kBox, log);
    s.box("Icon", b, {{10, 10}, {50, 50}}).add<Image>();  // in the button's own rect space
    // The icon covers (110,110) to (150,150) on the canvas, so this point hits the icon's image,
    // which has no button of its own; the click has to climb to its parent.
    s.tap(1, {130, 130});
    std::vector<std::string> expect = {"BT_Ok"};
    EXPECT_EQ(log, expect);
}

TEST(UiSystem, KnowsWhichTouchesBeganOverTheUi) {
    UiScene s;
    Object& c = s.canvas("C", 0);
    s.box("Panel", c, kBox).add<Image>();
    // Drawn like the panel but not a raycast target, so touch 3, which starts inside it, counts as
    // not over the UI.
    s.box("Glass", c, {{1000, 100}, {1200, 300}}).add<Image>().raycast_target = false;
    s.in.touch_begin(1, {200, 200});
    s.in.touch_begin(2, {800, 800});
    s.in.touch_begin(3, {1100, 200});
    s.engine.frames(1);
    EXPECT_TRUE(s.ui.touch_over_ui(1));
    EXPECT_FALSE(s.ui.touch_over_ui(2));
    EXPECT_FALSE(s.ui.touch_over_ui(3));
    EXPECT_TRUE(touch_over_ui(1));  // the current engine's, for game code
    // Still known in the frame the touch ends (a swipe is judged then), gone afterwards.
    s.in.touch_move(1, {800, 800});
    // The touch ends well off the panel, and the answer must stay true: what counts is where the
    // touch began.
    s.in.touch_end(1, {800, 800});
    s.engine.frames(1);
    ASSERT_EQ(s.in.touch(1)->phase, Touch::Phase::Ended);
    EXPECT_TRUE(s.ui.touch_over_ui(1));
    s.engine.frames(1);
    EXPECT_FALSE(s.ui.touch_over_ui(1));
}

TEST(UiSystem, WithoutADrawListLayoutRunsAndNothingIsEmitted) {
    UiScene s;
    // Undoes what the scene's constructor attached, so the list staying empty shows that the frame
    // drew nothing into it.
    s.ui.set_draw_list(nullptr);
    Object& c = s.canvas("C", 0);
    Object& so = s.box("Slider", c, kBox);
    Slider& slider = so.add<Slider>();
    Image& fill = s.box("Fill", so, kBox).add<Image>();
    slider.fill = &fill;  // assigned after the value: synced by layout
    slider.set_value_without_notify(0.6f);
    // Deliberately out of step with the slider's 0.6, so that only the layout pass can bring it to
    // the expected amount.
    fill.fill_amount = 1;
    s.engine.frames(1);
    EXPECT_FLOAT_EQ(fill.fill_amount, 0.6f);
    EXPECT_TRUE(s.out.commands.empty());
}

TEST(UiSystem, TextIsEmittedInDrawSpaceWithRunsAndShadow) {
    UiScene s;
    Object& c = s.canvas("C", 0);
    Object& label = s.box("Score_TXT", c, {{100, 900}, {500, 1000}});
    Text& t = label.add<Text>("<b>12</b> kites");
    t.font_size = 30;
    t.align = TextAlign::UpperLeft;
    s.engine.frames(1);
    ASSERT_EQ(s.out.commands.size(), 1u);
    const TextItem& item = s.out.commands[0].text;
    EXPECT_EQ(s.out.commands[0].kind, DrawCommand::Kind::Text);
    EXPECT_NEAR(item.min.x, 100, 1e-3);
    EXPECT_NEAR(item.min.y, 80, 1e-3);  // 1080 - 1000: the top edge, y down
    // The box's lower edge is at 900 with y up, so in draw space its bottom is 1080 - 900 = 180.
    EXPECT_NEAR(item.max.y, 180, 1e-3);
    EXPECT_EQ(item.align, TextAlign::UpperLeft);
    ASSERT_EQ(item.runs.size(), 2u);
    EXPECT_TRUE(item.runs[0].bold);
    EXPECT_EQ(item.runs[1].text, " kites");

    // Shadow: a dark copy first, below and to the right on screen.
    t.shadow = true;
    label.set_local_scale({2, 2, 1});  // about the centre: the text grows with it
    // Drops the first frame's command, so the count of two below is the shadow and the text of a
    // single frame.
    s.out.clear();
    s.engine.frames(1);
    ASSERT_EQ(s.out.commands.size(), 2u);
    const TextItem& dark = s.out.commands[0].text;
    const TextItem& lit = s.out.commands[1].text;
    EXPECT_GT(dark.min.x, lit.min.x);
    EXPECT_GT(dark.min.y, lit.min.y);
    EXPECT_EQ(dark.runs[0].color.r, 0);
    // The scale of 2 applies to the font size, 30 * 2 = 60, and to the box, whose width of 400
    // becomes 800.
    EXPECT_FLOAT_EQ(lit.runs[1].size, 60);
    EXPECT_NEAR(lit.max.x - lit.min.x, 800, 1e-3);
}
