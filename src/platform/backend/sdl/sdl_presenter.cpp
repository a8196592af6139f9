/*
 * Draws the engine's current list through the drawer, presents it and times both steps. It keeps a
 * pointer to that list rather than a copy, and save_frame() draws from it again for the PNG.
 */
#include "platform/backend/sdl/sdl_presenter.h"

#include <SDL2/SDL.h>

#include "platform/backend/sdl/sdl_capture.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/render/render_system.h"

namespace eng {

SdlPresenter::SdlPresenter(SdlWindow& window)
    : window_(window), drawer_(window.sdl_renderer(), window.share()) {}

void SdlPresenter::layout_and_draw(Engine& engine) {
    if (!window_.is_open()) return;
    Uint64 t0 = SDL_GetPerformanceCounter();
    // Static because last_ may keep pointing at it after this call returns.
    static const DrawList nothing_drawn;
    RenderSystem* rs = engine.system<RenderSystem>();
    last_ = rs ? &rs->draw_list() : &nothing_drawn;
    drawer_.draw(*last_, window_.pixel_width(), window_.pixel_height());
    window_.present();
    last_ms_ = static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlPresenter::save_frame(const std::string& path, std::string* error) {
    if (!window_.is_open()) {
        if (error) *error = "the window is closed";
        return false;
    }
    // Stands in when no frame has been drawn yet, so the PNG then shows an empty list.
    static const DrawList nothing_drawn;
    // The back buffer is undefined after a present, so the list is drawn again,
    // off-screen, at the window's size.
    return save_png(drawer_, last_ ? *last_ : nothing_drawn, window_.pixel_width(),
                    window_.pixel_height(), path, error);
}

}  // namespace eng
