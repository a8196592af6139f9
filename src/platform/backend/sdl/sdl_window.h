// The game's one window and its accelerated renderer (software when no GPU
// driver works). pump() is called once per frame before Engine::frame and feeds
// the engine's Input.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/sdl/canvas_mapping.h"
#include "platform/backend/sdl/sdl_event_translator.h"
#include "platform/backend/sdl/sdl_video.h"
#include "platform/backend/sdl/window_placement.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class Input;

// How to open the window.
struct SdlWindowOptions {
    std::string title = "Kite Fight";
    int width = 1280;
    int height = 720;
    // Where to put the top-left corner; centred when not given or when no display shows
    // that spot any more (a monitor unplugged since the last run).
    bool has_position = false;
    int x = 0;
    int y = 0;
    // Open covering the whole display (the desktop's own resolution, no mode change).
    bool fullscreen = false;
    bool maximized = false;
    bool resizable = true;
    // Wait for the display's refresh when presenting.
    bool vsync = true;
    // Create the window without showing it (tests, benchmarks).
    bool hidden = false;
    // Use SDL's off-screen driver when there is no display to open a window on.
    bool offscreen_if_headless = false;
    // Skip the GPU renderers.
    bool software = false;
    // A PNG for the window's icon (the desktop's own when empty or unreadable).
    std::string icon_path;
};

class SdlWindow {
  public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and its renderer; false (and the reason in *error) on failure.
    bool open(const SdlWindowOptions& options, std::string* error);
    // Closes the window; safe to call twice.
    void close();
    bool is_open() const { return window_ != nullptr; }

    // Handles every pending event: input goes to `input`, app and window events to
    // the callbacks below. False once the user asked to quit.
    bool pump(Input& input);
    // Whether a quit was asked for (window closed, Ctrl+Q / Cmd+Q, SIGINT).
    bool quit_requested() const { return quit_; }

    // Called with true when the app goes to the background or is minimised, and
    // with false when it comes back (wire to Engine::app_paused / app_resumed).
    std::function<void(bool paused)> on_pause_changed;

    SDL_Window* sdl_window() const { return window_; }
    SDL_Renderer* sdl_renderer() const { return renderer_; }
    // Shares ownership of the renderer, the window and SDL itself: they are destroyed
    // when the window is closed and every holder has let go. A presenter owned by
    // the engine may thus outlive the window object and still tear down safely.
    std::shared_ptr<void> share() const { return handles_; }
    // Name of the renderer in use ("opengl", "software", ...).
    std::string renderer_name() const;
    // Drawable size in pixels (may exceed the window size on high-density screens).
    int pixel_width() const;
    int pixel_height() const;
    // Canvas mapping for drawing (pixels) and for pointer events (window points).
    CanvasMapping pixel_mapping() const;
    CanvasMapping point_mapping() const;
    // Shows the drawn frame.
    void present();

    // Fullscreen at the desktop's resolution, or back to the windowed size. F11 in pump()
    // toggles it. False when the video driver refuses.
    bool set_fullscreen(bool on);
    bool toggle_fullscreen() { return set_fullscreen(!fullscreen()); }
    bool fullscreen() const;
    // The windowed geometry (the last one seen outside fullscreen and maximised) and the
    // current fullscreen and maximised states, for the next run to open the same way.
    WindowPlacement placement() const;
    // The refresh rate of the display the window is on, in frames a second; 0 when the
    // driver does not say.
    int refresh_rate() const;

  private:
    // The SDL objects, destroyed in the right order when the last holder lets go.
    struct Handles {
        std::unique_ptr<SdlVideo> video;
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        ~Handles();
    };
    std::shared_ptr<Handles> handles_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SdlEventTranslator translator_;
    // Records the windowed size and position unless fullscreen or maximised.
    void remember_windowed();
    WindowPlacement windowed_;
    bool quit_ = false;
    bool paused_ = false;
};

}  // namespace eng
