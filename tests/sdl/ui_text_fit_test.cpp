// Labels whose text must stay inside their boxes, measured with the fonts and the
// line breaking the game draws with: the toast's pill and the objective dialog's rows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/play/playarea_fixture.h"
#include "platform/backend/sdl/canvas_mapping.h"
#include "platform/device/toast.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "play/Level_Table.h"
#include "sdl_test_image.h"

using namespace eng;
using namespace eng::testing;

namespace {

// A text's laid-out lines and the box it may fill, in reference pixels (y down).
struct Fit {
    Vec2 text_min, text_max;
    Vec2 box_min, box_max;
};

// Lays `t` out as the renderer draws it on a 1920 x 1080 window (one pixel a unit).
Fit measure(const Text& t) {
    DrawList list;
    t.draw(list);
    const DrawCommand* text = nullptr;
    // A shadowed text draws its shadow first, then itself.
    for (const DrawCommand& c : list.commands)
        if (c.kind == DrawCommand::Kind::Text) text = &c;
    EXPECT_NE(text, nullptr) << t.object().name() << " draws no text";
    if (!text) return {};
    std::string err;
    SdlRenderer* r = offscreen_renderer(&err);
    EXPECT_NE(r, nullptr) << err;
    if (!r) return {};
    TextLayout l = r->text().layout(text->text, CanvasMapping::fit(1920, 1080));
    return {l.text_min, l.text_max, l.rect_min, l.rect_max};
}

// A canvas rect (y up) in reference pixels (y down).
Fit box_of(const Object& o) {
    Rect r = o.get<RectTransform>()->world_rect();
    Vec2 a = to_draw_space(r.min), b = to_draw_space(r.max);
    return {{}, {}, {a.x, b.y}, {b.x, a.y}};
}

// Whether the lines of `f` lie inside `box` (half a pixel of rounding allowed).
::testing::AssertionResult lines_inside(const Fit& f, const Fit& box, const std::string& what) {
    const float tol = 0.5f;
    if (f.text_min.x >= box.box_min.x - tol && f.text_max.x <= box.box_max.x + tol &&
        f.text_min.y >= box.box_min.y - tol && f.text_max.y <= box.box_max.y + tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << what << ": text " << f.text_min.x << "," << f.text_min.y << " to " << f.text_max.x
           << "," << f.text_max.y << " outside " << box.box_min.x << "," << box.box_min.y << " to "
           << box.box_max.x << "," << box.box_max.y;
}

struct ToastCase {
    const char* name;
    const char* message;
};

void PrintTo(const ToastCase& c, std::ostream* os) {
    *os << c.name;
}

class ToastFit : public ::testing::TestWithParam<ToastCase> {};

TEST_P(ToastFit, TheMessageStaysInsideItsPill) {
    Engine engine;
    engine.add_system<UiSystem>();
    Toast::show(GetParam().message);
    engine.frames(1);
    Object* pill = engine.find("Toast_Panel");
    Object* label = engine.find("Toast_TXT");
    ASSERT_NE(pill, nullptr);
    ASSERT_NE(label, nullptr);
    Fit f = measure(*label->get<Text>());
    EXPECT_TRUE(lines_inside(f, {{}, {}, f.box_min, f.box_max}, "label box"));
    EXPECT_TRUE(lines_inside(f, box_of(*pill), "pill"));
    Rect r = pill->get<RectTransform>()->world_rect();
    EXPECT_GE(r.min.x, 0);
    EXPECT_LE(r.max.x, kCanvasWidth);
}

// Short and long, spaced and one long word, small letters and capitals: what the game
// toasts, a saved picture's path the longest, and the widest letters there are.
INSTANTIATE_TEST_SUITE_P(
    Messages, ToastFit,
    ::testing::Values(
        ToastCase{"Short", "Take a screenshot first"},
        ToastCase{"Sentence", "Share text copied! Paste it anywhere to invite your friends."},
        ToastCase{"SavedPicturePath",
                  "Picture saved to /home/player/.local/share/kite-fight/"
                  "profile/Shared/Kite_Fight_Photo_161.png - share text copied"},
        ToastCase{"LongPathInTwoSentences",
                  "Could not save the picture: No space left on device (the folder "
                  "/home/player/.local/share/kite-fight/Shared could not take it)"},
        ToastCase{"WidestCapitals",
                  "WWWWWWWWWW MMMMMMMMMM WWWWWWWWWW MMMMMMMMMM WWWWWWWWWW MMMMMMMMMM WWWWWWWWWW"}),
    [](const ::testing::TestParamInfo<ToastCase>& param_info) {
        return std::string(param_info.param.name);
    });

class ObjectiveFit : public PlayareaTest {};

TEST_F(ObjectiveFit, EveryLevelsTargetAndClockFitTheirRows) {
    for (int lvl = 1; lvl <= kLevelCount; ++lvl) {
        SCOPED_TRACE("level " + std::to_string(lvl));
        start_level(lvl);
        for (const char* name : {"Kite_Target_Info", "Time_Target_Info"}) {
            Object* o = engine.find(name);
            ASSERT_NE(o, nullptr) << name;
            ASSERT_FALSE(o->get<Text>()->text().empty()) << name;
            Fit f = measure(*o->get<Text>());
            EXPECT_TRUE(lines_inside(f, {{}, {}, f.box_min, f.box_max}, name));
            EXPECT_TRUE(lines_inside(f, box_of(*o->parent()), std::string(name) + " row"));
            // And clear of the row's caption on its left.
            Object* caption = o->parent()->find_child(o->parent()->name() + "_Caption");
            ASSERT_NE(caption, nullptr) << name;
            EXPECT_LT(measure(*caption->get<Text>()).text_max.x, f.text_min.x) << name;
        }
    }
}

}  // namespace
