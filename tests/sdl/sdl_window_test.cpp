/*
 * Drives a real SDL window and checks the size and scale it reports, how SDL events turn into
 * input, what a saved frame shows, and what stays alive once the window object is gone. Events go
 * onto SDL's own queue, pump feeds them to an Input, and latch comes before the tests read touches
 * or keys. Pictures go from the engine's frame through the draw list to the presenter, which saves
 * a PNG.
 */
#include "platform/backend/sdl/sdl_window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/backend/sdl/sdl_presenter.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "sdl_test_image.h"

using namespace eng;
using namespace eng::testing;

namespace {

// A real (hidden) window; without a display, on SDL's off-screen driver.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SdlWindowOptions o;
        o.hidden = true;
        o.vsync = false;
        o.offscreen_if_headless = true;
        std::string err;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a window
        // that failed to open.
        ASSERT_TRUE(window.open(o, &err)) << err;
    }
    SdlWindow window;
};

TEST_F(WindowTest, OpensAtTheRequestedSizeWithARenderer) {
    EXPECT_NE(window.sdl_renderer(), nullptr);
    EXPECT_FALSE(window.renderer_name().empty());
    EXPECT_EQ(window.pixel_width(), 1280);
    EXPECT_EQ(window.pixel_height(), 720);
    // The 1920 x 1080 canvas fits exactly: 1280/1920 and 720/1080 are both 2/3.
    EXPECT_FLOAT_EQ(window.pixel_mapping().scale, 2.0f / 3.0f);
    std::string title = SDL_GetWindowTitle(window.sdl_window());
    EXPECT_EQ(title, "Kite Fight");
}

TEST_F(WindowTest, PumpFeedsInputAndReportsQuit) {
    Input input;
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 320;  // a quarter across, three quarters down the window
    down.button.y = 540;
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    EXPECT_TRUE(window.pump(input));
    input.latch();
    ASSERT_NE(input.touch(0), nullptr);
    // Window pixels become canvas units with y up: 320 / (2/3) = 480 across, and (720 - 540) /
    // (2/3) = 270 from the bottom.
    EXPECT_NEAR(input.touch(0)->position.x, 480, 0.01f);
    EXPECT_NEAR(input.touch(0)->position.y, 270, 0.01f);
    EXPECT_TRUE(input.key_down(Key::Space));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(window.pump(input));
    EXPECT_TRUE(window.quit_requested());
}

TEST_F(WindowTest, FocusLossLetsGoOfHeldKeys) {
    Input input;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_UP;
    SDL_PushEvent(&key);
    window.pump(input);
    input.latch();
    // The key must be held first, or the last check would pass for nothing. No key-up is pushed,
    // so the focus loss alone has to release it.
    ASSERT_TRUE(input.key(Key::Up));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    window.pump(input);
    input.latch();
    EXPECT_FALSE(input.key(Key::Up));
}

TEST_F(WindowTest, ThePresenterDrawsTheFramesListAndCanSaveIt) {
    Engine engine;
    engine.add_system<RenderSystem>();
    SdlPresenter& presenter = engine.add_system<SdlPresenter>(window);
    Camera& cam = engine.create("Main Camera").add<Camera>();
    cam.clear_color = Color{0.2f, 0.3f, 0.4f, 1};
    Object& box = engine.create("box");
    box.set_position({0, 0, 6});
    Material m;
    m.color = Color{1, 0, 0, 1};
    // Unlit, so the red reaches the picture without shading and can be compared with 255, 0, 0.
    m.lit = false;
    box.add<MeshRenderer>(make_quad(2, 2), m);
    engine.frames(2);

    std::string path = out_dir() + "/window_frame.png";
    std::string err;
    ASSERT_TRUE(presenter.save_frame(path, &err)) << err;
    Image img = load_png(path);
    ASSERT_EQ(img.w, 1280);
    ASSERT_EQ(img.h, 720);
    // The quad lies straight ahead of the camera and covers the centre pixel; the corner at 10, 10
    // lies outside it and shows the clear colour.
    EXPECT_TRUE(img.at(640, 360).near({255, 0, 0}));
    EXPECT_TRUE(img.at(10, 10).near(pixel_of(cam.clear_color)));
}

TEST(WindowLifetime, APresenterOwnedByTheEngineMayOutliveTheWindowObject) {
    // The game's main keeps the window in a narrower scope than the engine; the
    // presenter's glyph and texture caches must still be torn down on a live renderer.
    auto engine = std::make_unique<Engine>();
    RenderSystem& render = engine->add_system<RenderSystem>();
    SdlPresenter* presenter = nullptr;
    {
        SdlWindow window;
        SdlWindowOptions o;
        o.hidden = true;
        o.vsync = false;
        o.offscreen_if_headless = true;
        std::string err;
        ASSERT_TRUE(window.open(o, &err)) << err;
        presenter = &engine->add_system<SdlPresenter>(window);
        engine->create("Main Camera").add<Camera>();
        engine->frames(1);
        TextItem t;
        t.runs = {{"Bye", 40, Color{}}};
        t.min = {0, 0};
        t.max = {400, 100};
        // One text and one textured quad, so that both caches hold something when the window
        // object goes. The drawer is called directly, without another engine frame.
        render.draw_list().text(t);
        render.draw_list().quad({0, 0}, {10, 10}, Color{}, std::make_shared<Texture>(2, 2));
        presenter->drawer().draw(render.draw_list(), 64, 36);
    }
    // The window object is gone here, but the engine still owns the presenter, so the pointer
    // stays valid until the reset below.
    EXPECT_GT(presenter->drawer().strings_held(), 0u);
    EXPECT_GT(presenter->drawer().textures_held(), 0u);
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);  // held open by the presenter
    engine.reset();  // destroys the presenter and, with it, the last hold on the window
}

}  // namespace
