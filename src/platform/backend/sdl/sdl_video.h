// Holds SDL's video, SDL_ttf and SDL_image open while a window or an off-screen
// renderer needs them. SDL counts the holders, so several may coexist.
#pragma once

#include <string>

namespace eng {

class SdlVideo {
  public:
    // Opens the libraries. With `offscreen_if_headless`, and when no display is
    // given (no DISPLAY, no WAYLAND_DISPLAY, no SDL_VIDEODRIVER chosen), SDL's
    // off-screen driver is used so screenshots work without an X server.
    explicit SdlVideo(bool offscreen_if_headless = false);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // Whether everything opened.
    bool ok() const { return ok_; }
    // What failed, when not ok.
    const std::string& error() const { return error_; }

    // Whether this process has no display to open windows on.
    static bool headless();

  private:
    bool ok_ = false;
    bool video_ = false;
    bool ttf_ = false;
    std::string error_;
};

}  // namespace eng
