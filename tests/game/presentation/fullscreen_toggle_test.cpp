// The settings' fullscreen button: it asks the window to switch, keeps its state when the
// window refuses, and its icon follows a switch made elsewhere (F11).
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/services.h"
#include "platform/device/display_mode.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "presentation/Fullscreen_Toggle.h"

namespace {

TEST(FullscreenToggle, SwitchesThroughTheWindowAndShowsWhatTheScreenDoes) {
    std::vector<bool> asked;
    bool window_agrees = true;
    eng::ServicesScope services{{.fullscreen = [&](bool on) {
        asked.push_back(on);
        return window_agrees;
    }}};
    eng::report_fullscreen(false);
    eng::Engine engine;
    eng::Object& o = engine.create("Fullscreen_BT");
    auto& img = o.add<eng::Image>();
    auto& toggle = o.add<Fullscreen_Toggle>();
    toggle.icon = &img;
    toggle.Fullscreen_ON = eng::Texture::make(2, 2, [](float, float) { return eng::Color{}; });
    toggle.Fullscreen_OFF = eng::Texture::make(2, 2, [](float, float) { return eng::Color{}; });

    toggle.BT_Fullscreen();
    engine.frames(1);
    EXPECT_EQ(asked, (std::vector<bool>{true}));
    EXPECT_TRUE(eng::fullscreen());
    EXPECT_EQ(img.texture, toggle.Fullscreen_ON);

    window_agrees = false;  // a window that cannot switch keeps what it had
    toggle.BT_Fullscreen();
    engine.frames(1);
    EXPECT_TRUE(eng::fullscreen());
    EXPECT_EQ(img.texture, toggle.Fullscreen_ON);

    eng::report_fullscreen(false);  // F11 took the window back
    engine.frames(1);
    EXPECT_EQ(img.texture, toggle.Fullscreen_OFF);
}

}  // namespace
