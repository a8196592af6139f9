// The device's toast and progress dialog: overlays of the persistent scene that
// count real time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/device/notice_banner.h"
#include "platform/device/progress_dialog.h"
#include "platform/device/toast.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_estimate.h"
#include "platform/ui/ui_system.h"

using namespace eng;

namespace {

// Gives each test a fresh engine, which the static show and hide calls find as the current one.
// The engine must stay the first member, because input and ui are references to systems added to
// it.
struct Overlays : testing::Test {
    Engine engine;
    Input& input = engine.add_system<Input>();
    UiSystem& ui = engine.add_system<UiSystem>();

    // Turns seconds into whole frames at 60 a second, so 0.15 is 9 frames. Rounding matters: a
    // plain cast would drop a frame whenever the product lands just under a whole number.
    void play(double s) { engine.frames(static_cast<int>(std::lround(s * 60))); }
    std::string text(const char* name) {
        Object* o = engine.find(name);
        return o ? o->get<Text>()->text() : "<none>";
    }
};

// With the game clock stopped only real time can end the toast. The checks close in on the limit
// from both sides: 0.1 + 1.8 = 1.9 s still shows it, 0.15 s more makes 2.05 and it is gone.
TEST_F(Overlays, AToastShowsItsMessageForTwoRealSeconds) {
    engine.time().set_time_scale(0);
    Toast::show("Connect to internet");
    play(0.1);
    EXPECT_EQ(text("Toast_TXT"), "Connect to internet");
    ASSERT_NE(Toast::current(), nullptr);
    EXPECT_TRUE(Toast::current()->showing());
    play(1.8);
    EXPECT_TRUE(Toast::current()->showing());
    play(0.15);
    EXPECT_FALSE(Toast::current()->showing());
    EXPECT_EQ(engine.find("Toast_TXT"), nullptr);
}

TEST_F(Overlays, ANewToastReplacesTheOneOnScreenAndStartsItsTimeAgain) {
    Toast::show("first");
    play(1.5);
    Toast::show("second");
    // Now 3.0 s after the first toast but only 1.5 s into the second: had the first one's time
    // carried on, nothing would be on screen. Another 0.55 s brings the second to 2.05 s.
    play(1.5);
    EXPECT_EQ(text("Toast_TXT"), "second");
    play(0.55);
    EXPECT_EQ(engine.find("Toast_TXT"), nullptr);
    int canvases = 0;
    // Each comparison adds 0 or 1, so the sum counts the toast canvases. One means the second show
    // reused the canvas instead of stacking another.
    engine.persistent_scene().visit([&](Object& o) { canvases += o.name() == "Toast_Can"; });
    EXPECT_EQ(canvases, 1);
}

TEST_F(Overlays, AToastNeverTakesATouch) {
    Object& c = engine.create("Game_Can");
    c.add<Canvas>(0);
    Object& b = engine.create("BT_Under", &c);
    b.add<RectTransform>().stretch();
    b.add<Image>();
    b.add<Button>();
    Toast::show("hello");
    play(0.5);
    Vec2 centre =
        Toast::current()->object().find_child("Toast_Panel")->get<RectTransform>()->world_pivot();
    // The button fills the canvas beneath, so it is hit only if the toast's own graphics let the
    // ray through.
    EXPECT_EQ(ui.raycast(engine, centre + Vec2{0, 40}), &b);
}

TEST_F(Overlays, ToastsAndDialogsOutliveSceneLoads) {
    engine.register_scene("Other", [](Scene& s) { s.create("X"); });
    Toast::show("kept");
    ProgressDialog::show("ads loading...");
    engine.load_scene_now("Other");
    play(0.1);
    EXPECT_EQ(text("Toast_TXT"), "kept");
    EXPECT_EQ(text("Progress_Dialog_TXT"), "ads loading...");
}

TEST_F(Overlays, TheProgressDialogCoversTheScreenUntilHidden) {
    Object& c = engine.create("Game_Can");
    c.add<Canvas>(100);
    Object& b = engine.create("BT_Under", &c);
    b.add<RectTransform>().stretch();
    b.add<Image>();
    int clicks = 0;
    b.add<Button>().add_on_click([&] { ++clicks; });

    ProgressDialog::show("ads loading...");
    play(0.1);
    EXPECT_TRUE(ProgressDialog::current()->showing());
    EXPECT_EQ(text("Progress_Dialog_TXT"), "ads loading...");
    // Samples two opposite corners and the middle of a 1920 x 1080 screen. The path is searched,
    // not the name, because the object hit may be a child of the dialog.
    for (Vec2 p : {Vec2{2, 2}, Vec2{960, 540}, Vec2{1918, 1078}}) {
        Object* hit = ui.raycast(engine, p);
        ASSERT_NE(hit, nullptr);
        EXPECT_NE(hit->path().find("Progress_Dialog"), std::string::npos) << hit->path();
    }
    // The whole tap happens before a frame runs; the three frames that follow give the UI its
    // chance to deliver a click to the button.
    input.touch_begin(1, {300, 300});
    input.touch_end(1, {300, 300});
    play(0.05);
    EXPECT_EQ(clicks, 0);

    ProgressDialog::hide();
    play(0.05);
    // Hiding keeps the dialog object, so current() can still be asked, but it no longer catches
    // rays and the button is reachable again.
    EXPECT_FALSE(ProgressDialog::current()->showing());
    EXPECT_EQ(ui.raycast(engine, {300, 300}), &b);
}

TEST_F(Overlays, ShowingAgainOnlyChangesTheMessage) {
    ProgressDialog::show("one");
    ProgressDialog::show("two");
    play(0.05);
    EXPECT_EQ(text("Progress_Dialog_TXT"), "two");
    int dialogs = 0;
    engine.persistent_scene().visit([&](Object& o) { dialogs += o.name() == "Progress_Dialog"; });
    EXPECT_EQ(dialogs, 1);
}

TEST_F(Overlays, TheSpinnerTurnsWhileTheGameClockIsStopped) {
    engine.time().set_time_scale(0);
    ProgressDialog::show("ads loading...");
    play(0.05);
    float a = ProgressDialog::current()->spinner_angle();
    play(0.1);
    float b = ProgressDialog::current()->spinner_angle();
    // The later angle goes first so that a falling angle compares with the speed without a change
    // of sign. The two readings are 6 frames, or 0.1 s, apart.
    EXPECT_NEAR(delta_degrees(b, a), ProgressDialog::kSpinDegreesPerSecond * 0.1f, 1.0f)
        << "clockwise: the angle falls";
}

TEST_F(Overlays, HidingADialogThatWasNeverShownDoesNothing) {
    ProgressDialog::hide();
    play(0.05);
    // A null result shows that hide does not create a dialog just to hide it.
    EXPECT_EQ(ProgressDialog::current(), nullptr);
}

// Uses no fixture, since that would create an engine. The first assertion checks this premise,
// including that no earlier test left an engine alive; both show calls must then return without
// creating anything.
TEST(OverlaysWithoutEngine, NothingIsShownWithoutAScreen) {
    ASSERT_EQ(Engine::current(), nullptr);
    Toast::show("nobody sees this");
    ProgressDialog::show("nor this");
    EXPECT_EQ(Toast::current(), nullptr);
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    EXPECT_EQ(NoticeBanner::current(), nullptr);
}

TEST_F(Overlays, ANoticeStandsThroughTimeAndSceneLoadsUntilHidden) {
    engine.register_scene("Other", [](Scene& s) { s.create("X"); });
    NoticeBanner::show("Progress cannot be saved: the disk is full");
    // Thirty seconds is far beyond a toast's two, so a notice that shared that time limit would be
    // gone by now.
    play(30);
    engine.load_scene_now("Other");
    play(0.1);
    ASSERT_NE(NoticeBanner::current(), nullptr);
    EXPECT_TRUE(NoticeBanner::current()->showing());
    EXPECT_EQ(text("Notice_TXT"), "Progress cannot be saved: the disk is full");
    // Asked again every frame, the same message changes nothing; another replaces it.
    NoticeBanner::show("Progress cannot be saved: the disk is full");
    NoticeBanner::show("Progress cannot be saved: the save folder is read-only");
    play(0.1);
    EXPECT_EQ(text("Notice_TXT"), "Progress cannot be saved: the save folder is read-only");
    int canvases = 0;
    engine.persistent_scene().visit([&](Object& o) { canvases += o.name() == "Notice_Can"; });
    EXPECT_EQ(canvases, 1);
    NoticeBanner::hide();
    play(0.1);
    EXPECT_FALSE(NoticeBanner::current()->showing());
    EXPECT_EQ(engine.find("Notice_TXT"), nullptr);
    // Showing after a hide must bring the label back, so hiding may not leave the banner unusable.
    NoticeBanner::show("back");
    play(0.1);
    EXPECT_EQ(text("Notice_TXT"), "back");
}

TEST_F(Overlays, ANoticeIsOneLineInsideItsPillAndNeverTakesATouch) {
    Object& c = engine.create("Game_Can");
    c.add<Canvas>(0);
    Object& b = engine.create("BT_Under", &c);
    b.add<RectTransform>().stretch();
    b.add<Image>();
    b.add<Button>();
    const std::string path(400, 'W');  // a save path that could never fit
    NoticeBanner::show("Progress cannot be saved to " + path);
    play(0.1);
    Object* pill = NoticeBanner::current()->object().find_child("Notice_Panel");
    ASSERT_NE(pill, nullptr);
    Text* label = engine.find("Notice_TXT")->get<Text>();
    EXPECT_FALSE(label->wrap);
    // The ellipsis takes three bytes in UTF-8, hence the last three bytes and not the last
    // character. The label therefore holds the shortened text, and the width check below measures
    // what is really displayed.
    EXPECT_EQ(label->text().substr(label->text().size() - 3), "\xe2\x80\xa6") << "cut, not wrapped";
    const Rect label_rect = label->object().get<RectTransform>()->world_rect();
    // Estimated ems times the font size gives the line's width in canvas units; the extra half
    // unit absorbs rounding.
    EXPECT_LE(estimated_ems(label->text()) * label->font_size, label_rect.size().x + 0.5f);
    const Rect pill_rect = pill->get<RectTransform>()->world_rect();
    EXPECT_GE(pill_rect.min.x, 0);
    EXPECT_LE(pill_rect.max.x, kCanvasWidth);
    EXPECT_EQ(ui.raycast(engine, pill_rect.center()), &b);
}

}  // namespace
