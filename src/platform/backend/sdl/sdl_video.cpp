#include "platform/backend/sdl/sdl_video.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>

namespace eng {

namespace {
bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

bool SdlVideo::headless() {
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

SdlVideo::SdlVideo(bool offscreen_if_headless) {
    // The hint only matters before the first video init of the process; an explicit
    // SDL_VIDEODRIVER from the user always wins.
    if (offscreen_if_headless && headless() && !set("SDL_VIDEODRIVER") &&
        SDL_WasInit(SDL_INIT_VIDEO) == 0)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    video_ = true;
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
    // PNG support is what screenshots and decoded pictures need; IMG_Init only
    // preloads it and is harmless to repeat.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error_ = std::string("SDL_image: ") + IMG_GetError();
        return;
    }
    ok_ = true;
}

SdlVideo::~SdlVideo() {
    if (ttf_) TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace eng
