// The device's toast and progress dialog: overlays of the persistent scene that
// count real time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/device/progress_dialog.h"
#include "platform/device/toast.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

using namespace eng;

namespace {

struct Overlays : testing::Test {
    Engine engine;
    Input& input = engine.add_system<Input>();
    UiSystem& ui = engine.add_system<UiSystem>();

    void play(double s) { engine.frames(static_cast<int>(std::lround(s * 60))); }
    std::string text(const char* name) {
        Object* o = engine.find(name);
        return o ? o->get<Text>()->text() : "<none>";
    }
};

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
    play(1.5);
    EXPECT_EQ(text("Toast_TXT"), "second");
    play(0.55);
    EXPECT_EQ(engine.find("Toast_TXT"), nullptr);
    int canvases = 0;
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
    for (Vec2 p : {Vec2{2, 2}, Vec2{960, 540}, Vec2{1918, 1078}}) {
        Object* hit = ui.raycast(engine, p);
        ASSERT_NE(hit, nullptr);
        EXPECT_NE(hit->path().find("Progress_Dialog"), std::string::npos) << hit->path();
    }
    input.touch_begin(1, {300, 300});
    input.touch_end(1, {300, 300});
    play(0.05);
    EXPECT_EQ(clicks, 0);

    ProgressDialog::hide();
    play(0.05);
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
    EXPECT_NEAR(delta_degrees(b, a), ProgressDialog::kSpinDegreesPerSecond * 0.1f, 1.0f)
        << "clockwise: the angle falls";
}

TEST_F(Overlays, HidingADialogThatWasNeverShownDoesNothing) {
    ProgressDialog::hide();
    play(0.05);
    EXPECT_EQ(ProgressDialog::current(), nullptr);
}

TEST(OverlaysWithoutEngine, NothingIsShownWithoutAScreen) {
    ASSERT_EQ(Engine::current(), nullptr);
    Toast::show("nobody sees this");
    ProgressDialog::show("nor this");
    EXPECT_EQ(Toast::current(), nullptr);
    EXPECT_EQ(ProgressDialog::current(), nullptr);
}

}  // namespace
