// Where the play scene's controls and panels stand on the canvas: out of the strip a
// banner ad covers, off one another, and clear of the screen's edges.
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "playarea_fixture.h"
#include "scenes/loading_scene.h"

namespace {

eng::Rect rect_of(eng::Object* o) {
    EXPECT_NE(o, nullptr);
    return o ? o->get<eng::RectTransform>()->world_rect() : eng::Rect{};
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The canvas units a panel keeps from the top and side edges.
constexpr float kEdgeMargin = 40;

}  // namespace

class PlayLayout : public PlayareaTest {
  protected:
    // The named object of the play scene, shown or not.
    eng::Rect rect(const std::string& name) {
        return rect_of(engine.active_scene().find_any(name));
    }
};

TEST_F(PlayLayout, TheTouchControlsStandAboveTheBannerStripAndOffOneAnother) {
    // Level mode: its objective dialog and end screens show the banner.
    start_level(1);
    const std::vector<std::string> controls = {"BT_TAP_Dhil", "BT_TAP_Khech", "EVE_Rotate_Left",
                                               "EVE_Rotate_Right", "Joystick_Base"};
    for (size_t i = 0; i < controls.size(); ++i) {
        eng::Rect r = rect(controls[i]);
        EXPECT_GE(r.min.y, eng::kBannerStripHeight) << controls[i];
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(overlap(r, rect(controls[j]))) << controls[i] << " and " << controls[j];
    }
}

TEST_F(PlayLayout, AVolumeKnobAtFullStaysOffItsSwitch) {
    start_quick();
    play().Pause_Can->set_active(true);
    const std::pair<const char*, const char*> rows[] = {
        {"Music_Slider", "BT_Music_Button_OnOff"},
        {"TapSound_Slider", "BT_TapSound_Button_OnOff"},
        {"Game_Sound_Slider", "BT_GameSound_Button_OnOff"},
    };
    for (const auto& [slider, toggle] : rows) {
        find(slider)->get<eng::Slider>()->set_value_without_notify(1);
        frames(1);  // the knob takes its place when the menu is drawn
        eng::Rect knob = rect(std::string(slider) + "_Handle");
        eng::Rect track = rect(slider);
        EXPECT_NEAR(knob.center().x, track.max.x, 0.5f) << slider << " is not at full";
        EXPECT_LT(knob.max.x, rect(toggle).min.x) << slider;
    }
}

TEST_F(PlayLayout, TheEndPanelsKeepClearOfTheEdgesAndTheBanner) {
    start_level(1);
    for (const char* name : {"LVL_Complete_Window", "LVL_Failed_Window", "Reward_Window"}) {
        eng::Rect r = rect(name);
        EXPECT_GE(r.min.y, eng::kBannerStripHeight) << name;
        EXPECT_LE(r.max.y, eng::kCanvasHeight - kEdgeMargin) << name;
        EXPECT_GE(r.min.x, kEdgeMargin) << name;
        EXPECT_LE(r.max.x, eng::kCanvasWidth - kEdgeMargin) << name;
    }
    // The reward panel opens beside the level's results, not over them.
    EXPECT_FALSE(overlap(rect("Reward_Window"), rect("LVL_Complete_Window")));
}

TEST(LoadingLayout, TheTipAndTheBarStandAboveTheBannerStrip) {
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    engine.add_system<eng::UiSystem>();
    engine.register_scene("Loading", build_loading);
    engine.load_scene_now("Loading");
    for (const char* name : {"Tip_TXT", "Loading_Panel"})
        EXPECT_GE(rect_of(engine.find(name)).min.y, eng::kBannerStripHeight) << name;
}
