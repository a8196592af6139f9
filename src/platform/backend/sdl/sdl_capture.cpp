/*
 * Draws lists into a texture, copies the pixels into a surface and writes that as a PNG. The
 * caller can bring its own drawer or use a hidden renderer, which is created on first use and then
 * shared through one global until it is closed. Each step that fails puts its reason in the
 * optional error string and returns null or false.
 */
#include "platform/backend/sdl/sdl_capture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <memory>

#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/backend/sdl/sdl_video.h"
#include "platform/render/draw_list.h"

namespace eng {

namespace {

// A hidden 16 x 16 window whose renderer draws into target textures.
struct Offscreen {
    // Declared first, so it is destroyed last, after the destructor body has taken down the
    // renderer and window that depend on it.
    SdlVideo video{true};
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;

    ~Offscreen() {
        // At exit SDL may already be shut down, and its objects with it: leak then.
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            (void)drawer.release();
            // The window and renderer are left alone too, as their pointers may no longer be
            // valid.
            return;
        }
        // The drawer goes before the renderer it draws with, and the renderer before its window.
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

// Set only once every part exists, so a non-null pointer means a usable drawer.
std::unique_ptr<Offscreen> g_offscreen;

void set_error(std::string* error, std::string why) {
    if (error) *error = std::move(why);
}

}  // namespace

// Builds into a local object first. An early return destroys whatever was made so far and leaves
// the global empty, so the next call tries again from the start.
SdlRenderer* offscreen_renderer(std::string* error) {
    if (g_offscreen) return g_offscreen->drawer.get();
    auto o = std::make_unique<Offscreen>();
    if (!o->video.ok()) {
        set_error(error, o->video.error());
        return nullptr;
    }
    o->window = SDL_CreateWindow("kite offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                 16, 16, SDL_WINDOW_HIDDEN);
    if (!o->window) {
        set_error(error, std::string("cannot open hidden window: ") + SDL_GetError());
        return nullptr;
    }
    o->renderer =
        SDL_CreateRenderer(o->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Without an accelerated renderer, a software one is tried before giving up.
    if (!o->renderer)
        o->renderer =
            SDL_CreateRenderer(o->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!o->renderer) {
        set_error(error, std::string("cannot create renderer: ") + SDL_GetError());
        return nullptr;
    }
    o->drawer = std::make_unique<SdlRenderer>(o->renderer);
    g_offscreen = std::move(o);
    return g_offscreen->drawer.get();
}

// Drawer pointers handed out earlier dangle after this; callers must ask for a new one.
void close_offscreen_renderer() {
    g_offscreen.reset();
}

SDL_Surface* render_to_surface(SdlRenderer& drawer, const DrawList& list, int width, int height,
                               std::string* error) {
    if (width <= 0 || height <= 0) {
        set_error(error, "image size must be positive");
        return nullptr;
    }
    SDL_Renderer* r = drawer.sdl();
    SDL_Texture* target =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        set_error(error, std::string("cannot create render target: ") + SDL_GetError());
        return nullptr;
    }
    // Kept so that a drawer in use elsewhere, perhaps already drawing into a texture, gets its
    // target back.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Surface* out = nullptr;
    if (SDL_SetRenderTarget(r, target) != 0) {
        set_error(error, std::string("cannot draw into texture: ") + SDL_GetError());
    } else {
        drawer.draw(list, width, height);
        out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
        if (!out) {
            // The surface's own pitch is passed because its rows may be padded beyond width * 3
            // bytes.
            set_error(error, std::string("cannot allocate image: ") + SDL_GetError());
        } else if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, out->pixels,
                                        out->pitch) != 0) {
            set_error(error, std::string("cannot read pixels: ") + SDL_GetError());
            SDL_FreeSurface(out);
            out = nullptr;
        }
    }
    // Reached after a failure as well, so the old target returns and the texture is freed on every
    // path from here.
    SDL_SetRenderTarget(r, previous);
    SDL_DestroyTexture(target);
    return out;
}

bool save_png(SdlRenderer& drawer, const DrawList& list, int width, int height,
              const std::string& path, std::string* error) {
    SDL_Surface* s = render_to_surface(drawer, list, width, height, error);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) set_error(error, "cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

bool save_png(const DrawList& list, int width, int height, const std::string& path,
              std::string* error) {
    SdlRenderer* drawer = offscreen_renderer(error);
    // When no drawer could be opened, && skips the save and the reason already stored in error
    // stays.
    return drawer && save_png(*drawer, list, width, height, path, error);
}

}  // namespace eng
