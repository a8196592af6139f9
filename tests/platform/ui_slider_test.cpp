/*
 * Tests a Slider's value in three ways: set from code, shown through its fill image and handle,
 * and dragged by touch. The scene wires those parts together and records each value its listener
 * hears, so a test can tell a change from a repeated value. Tests that look at the fill and
 * handle, or that use touch, run a frame after each step before checking.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

using namespace eng;

namespace {

// A slider over (100,100)-(500,140) with a fill image and a handle.
struct SliderScene {
    Engine engine;
    Input& in = engine.add_system<Input>();
    UiSystem& ui = engine.add_system<UiSystem>();
    Object& canvas = engine.create("Canvas");
    Object& obj = engine.create("Volume_Slider", &canvas);
    Slider& slider = obj.add<Slider>();
    Object& fill = engine.create("Fill", &obj);
    Object& handle = engine.create("Handle", &obj);
    std::vector<float> heard;

    SliderScene() {
        canvas.add<Canvas>();
        auto& rt = obj.add<RectTransform>();
        // With anchors and pivot all at the parent's corner, anchored_position is the slider's own
        // minimum corner and size_delta its plain size, which gives x from 100 to 500.
        rt.anchor_min = rt.anchor_max = rt.pivot = {0, 0};
        rt.anchored_position = {100, 100};
        rt.size_delta = {400, 40};
        obj.add<Image>();
        fill.add<RectTransform>().stretch();
        handle.add<RectTransform>().size_delta = {20, 40};
        slider.fill = &fill.add<Image>();
        slider.handle = &handle;
        slider.add_on_value_changed([this](float v) { heard.push_back(v); });
    }
};

}  // namespace

TEST(Slider, ClampsAndTellsListenersOnlyOfChanges) {
    struct Step {
        float set;
        float value;
        bool heard;
    };
    // The rows run in order on one slider, so each depends on the value the row before left. What
    // counts as a change is the clamped value: -2 after -0.5 is 0 again and stays silent. NaN
    // becomes 0 and is heard, because the value before it was 1.
    const std::vector<Step> steps = {
        {0.3f, 0.3f, true},
        {0.3f, 0.3f, false},
        {-0.5f, 0, true},
        {-2, 0, false},
        {1.7f, 1, true},
        {1, 1, false},
        {std::numeric_limits<float>::quiet_NaN(), 0, true},
        {0.75f, 0.75f, true},
    };
    SliderScene s;
    size_t expected_calls = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.set);
        s.slider.set_value(st.set);
        EXPECT_FLOAT_EQ(s.slider.value(), st.value);
        if (st.heard) ++expected_calls;
        ASSERT_EQ(s.heard.size(), expected_calls);
        if (st.heard) {
            EXPECT_FLOAT_EQ(s.heard.back(), st.value);
        }
    }
    // The value changes from 0.75 to 0.1, yet the number of calls heard stays the same.
    s.slider.set_value_without_notify(0.1f);
    EXPECT_FLOAT_EQ(s.slider.value(), 0.1f);
    EXPECT_EQ(s.heard.size(), expected_calls);
}

TEST(Slider, FillAndHandleFollowTheValue) {
    SliderScene s;
    s.slider.set_value(0.4f);
    s.engine.frames(1);
    EXPECT_EQ(s.slider.fill->fill_method, Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(s.slider.fill->fill_amount, 0.4f);
    auto* hrt = s.handle.get<RectTransform>();
    // The handle's pivot sits at the same fraction of the width as the value: 100 + 0.4 * 400 =
    // 260.
    EXPECT_NEAR(hrt->world_pivot().x, 100 + 0.4f * 400, 1e-3);
}

TEST(Slider, ADragThatBeganOnItSetsTheValue) {
    SliderScene s;
    s.in.touch_begin(1, {200, 120});  // a quarter of the way along
    s.engine.frames(1);
    // The value is (x - 100) / 400: 200 gives 0.25, 400 gives 0.75, and 900 gives 2, which is
    // clamped to 1.
    EXPECT_NEAR(s.slider.value(), 0.25f, 1e-5);
    s.in.touch_move(1, {400, 300});  // off the slider: only x counts
    s.engine.frames(1);
    EXPECT_NEAR(s.slider.value(), 0.75f, 1e-5);
    s.in.touch_move(1, {900, 120});
    s.engine.frames(1);
    EXPECT_FLOAT_EQ(s.slider.value(), 1);
    s.in.touch_end(1, {900, 120});
    s.engine.frames(1);

    // A drag that began elsewhere does nothing.
    s.in.touch_begin(2, {800, 500});
    s.engine.frames(1);
    s.in.touch_move(2, {150, 120});
    s.engine.frames(1);
    // The finger ends over the slider at x = 150, which would give 0.125 if this touch were
    // followed.
    EXPECT_FLOAT_EQ(s.slider.value(), 1);
}
