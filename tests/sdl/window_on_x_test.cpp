// The game window on a real X server: fullscreen and back with F11, a resize the layout
// follows, and a second window opened from the placement the first one left. These run
// under Xvfb in the window.xvfb test (KITE_TEST_XVFB set); on a developer's own display
// they would throw windows around, so elsewhere they are skipped.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/backend/sdl/sdl_window.h"
#include "platform/backend/sdl/window_placement.h"
#include "platform/input/input.h"

using namespace eng;

namespace {

class WindowOnX : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* xvfb = std::getenv("KITE_TEST_XVFB");
        if (!xvfb || !*xvfb) GTEST_SKIP() << "runs under Xvfb in the window.xvfb test";
    }

    // Pumps until `done` holds, for at most about two seconds of X round trips.
    template <class Done>
    bool pump_until(SdlWindow& w, Done done) {
        for (int i = 0; i < 200; ++i) {
            w.pump(input);
            if (done()) return true;
            SDL_Delay(10);
        }
        return false;
    }
    static void press(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    }
    static SDL_Rect display() {
        SDL_Rect r{};
        SDL_GetDisplayBounds(0, &r);
        return r;
    }
    static std::pair<int, int> size(const SdlWindow& w) {
        int x = 0, y = 0;
        SDL_GetWindowSize(w.sdl_window(), &x, &y);
        return {x, y};
    }
    Input input;
};

}  // namespace

TEST_F(WindowOnX, F11GoesFullscreenAndBackToTheWindowedSize) {
    SdlWindow w;
    SdlWindowOptions o;
    o.width = 1000;
    o.height = 600;
    o.vsync = false;
    std::string why;
    ASSERT_TRUE(w.open(o, &why)) << why;
    ASSERT_EQ(size(w), std::make_pair(1000, 600));
    const SDL_Rect screen = display();

    press(SDLK_F11);
    ASSERT_TRUE(pump_until(w, [&] { return size(w) == std::make_pair(screen.w, screen.h); }))
        << "fullscreen at " << size(w).first << "x" << size(w).second;
    EXPECT_TRUE(w.fullscreen());
    // The picture fills the screen: the drawing surface and the canvas mapping follow.
    EXPECT_EQ(w.pixel_width(), screen.w);
    EXPECT_EQ(w.pixel_height(), screen.h);
    EXPECT_TRUE(w.placement().fullscreen);
    EXPECT_EQ(w.placement().width, 1000) << "the windowed size is kept while fullscreen";

    press(SDLK_F11);
    ASSERT_TRUE(pump_until(w, [&] { return size(w) == std::make_pair(1000, 600); }))
        << "back at " << size(w).first << "x" << size(w).second;
    EXPECT_FALSE(w.fullscreen());
    EXPECT_FALSE(w.placement().fullscreen);
}

TEST_F(WindowOnX, AResizedWindowReopensAtItsSizeAndPlace) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("kite-window-" + std::to_string(::getpid()) + ".conf"))
                                 .string();
    {
        SdlWindow w;
        SdlWindowOptions o;
        o.vsync = false;
        std::string why;
        ASSERT_TRUE(w.open(o, &why)) << why;
        SDL_SetWindowSize(w.sdl_window(), 900, 500);
        SDL_SetWindowPosition(w.sdl_window(), 120, 80);
        ASSERT_TRUE(pump_until(w, [&] {
            return w.placement().width == 900 && w.placement().height == 500 &&
                   w.placement().x == 120;
        })) << "the window saw no resize";
        // The layout follows: the canvas is fitted into the new size, its height the
        // tighter fit (500/1080 < 900/1920).
        EXPECT_EQ(w.pixel_width(), 900);
        EXPECT_FLOAT_EQ(w.pixel_mapping().scale, 500.0f / 1080.0f);
        ASSERT_TRUE(w.placement().save(file));
    }
    // The next run, as the game's main opens it.
    auto last = WindowPlacement::load(file);
    ASSERT_TRUE(last);
    SdlWindow again;
    SdlWindowOptions o;
    o.vsync = false;
    o.width = last->width;
    o.height = last->height;
    o.has_position = last->has_position;
    o.x = last->x;
    o.y = last->y;
    std::string why;
    ASSERT_TRUE(again.open(o, &why)) << why;
    EXPECT_EQ(size(again), std::make_pair(900, 500));
    int x = 0, y = 0;
    SDL_GetWindowPosition(again.sdl_window(), &x, &y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 80);
    std::filesystem::remove(file);
}

TEST_F(WindowOnX, APlaceNoDisplayShowsAnyMoreIsCentredInstead) {
    SdlWindow w;
    SdlWindowOptions o;
    o.vsync = false;
    o.width = 800;
    o.height = 450;
    o.has_position = true;
    o.x = 20000;  // a monitor unplugged since
    o.y = 20000;
    std::string why;
    ASSERT_TRUE(w.open(o, &why)) << why;
    int x = 0, y = 0;
    SDL_GetWindowPosition(w.sdl_window(), &x, &y);
    const SDL_Rect screen = display();
    EXPECT_EQ(x, (screen.w - 800) / 2);
    EXPECT_EQ(y, (screen.h - 450) / 2);
}
