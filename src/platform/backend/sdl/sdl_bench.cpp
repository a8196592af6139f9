/*
 * Times repeated draws of one list, either into a window or into an offscreen texture. Both
 * functions draw one untimed frame, force the GPU to catch up, start the clock, draw the counted
 * frames and force it again before stopping. The mean therefore covers finished work, not just
 * queued commands.
 */
#include "platform/backend/sdl/sdl_bench.h"

#include <SDL2/SDL.h>

#include "platform/backend/sdl/sdl_capture.h"
#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/backend/sdl/sdl_window.h"

namespace eng {

namespace {

// The counter divided by its frequency is seconds; times 1000 gives milliseconds. Only differences
// between two calls mean anything.
double now_ms() {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Reading one pixel back makes the GPU finish what was queued, so the clock stops
// after the work and not after the queueing.
void finish(SDL_Renderer* r) {
    Uint32 px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
}

}  // namespace

double mean_window_draw_ms(SdlWindow& window, SdlRenderer& drawer, const DrawList& list,
                           int frames) {
    if (!window.is_open() || frames <= 0) return -1;
    // An untimed first frame, so one-off setup work stays out of the mean.
    drawer.draw(list, window.pixel_width(), window.pixel_height());
    window.present();
    // Empties the queue before the clock starts; otherwise the first frame's work would be counted
    // too.
    finish(drawer.sdl());
    double t0 = now_ms();
    for (int i = 0; i < frames; ++i) {
        drawer.draw(list, window.pixel_width(), window.pixel_height());
        window.present();
    }
    finish(drawer.sdl());
    return (now_ms() - t0) / frames;
}

double mean_offscreen_draw_ms(const DrawList& list, int width, int height, int frames,
                              std::string* error) {
    SdlRenderer* drawer = offscreen_renderer(error);
    if (!drawer || frames <= 0 || width <= 0 || height <= 0) return -1;
    SDL_Renderer* r = drawer->sdl();
    SDL_Texture* target =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        if (error) *error = std::string("cannot create render target: ") + SDL_GetError();
        return -1;
    }
    // Stays bound through the whole loop, so that finish() reads from this texture as well.
    SDL_SetRenderTarget(r, target);
    // One frame first, so uploads and glyph rendering are not counted.
    drawer->draw(list, width, height);
    finish(r);
    double t0 = now_ms();
    for (int i = 0; i < frames; ++i) drawer->draw(list, width, height);
    finish(r);
    double ms = (now_ms() - t0) / frames;
    // The renderer is shared with later captures, so the texture is unbound before it is
    // destroyed.
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(target);
    return ms;
}

}  // namespace eng
