#include "platform/backend/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include "platform/input/input.h"

namespace eng {

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    close();
}

bool SdlWindow::open(const SdlWindowOptions& o, std::string* error) {
    close();
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        close();
        return false;
    };
    // Fingers are read as fingers; mouse events SDL would make up from them (and
    // the reverse) would count every touch twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    handles_ = std::make_shared<Handles>();
    handles_->video = std::make_unique<SdlVideo>(o.offscreen_if_headless);
    if (!handles_->video->ok()) return fail(handles_->video->error());

    // The 3D pass is drawn with a depth buffer; SDL's default asks for only 16 bits.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               o.width, o.height, flags);
    if (!window_) return fail(std::string("cannot open window: ") + SDL_GetError());
    handles_->window = window_;

    Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!o.software) renderer_ = SDL_CreateRenderer(window_, -1, rflags | SDL_RENDERER_ACCELERATED);
    if (!renderer_)
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) return fail(std::string("cannot create renderer: ") + SDL_GetError());
    handles_->renderer = renderer_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Typed characters arrive as text events for the game's text fields.
    SDL_StartTextInput();
    quit_ = false;
    return true;
}

SdlWindow::Handles::~Handles() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    video.reset();
}

void SdlWindow::close() {
    // Hidden at once; destroyed when the last drawer sharing it is gone too.
    if (window_ && handles_.use_count() > 1) SDL_HideWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    handles_.reset();
}

std::string SdlWindow::renderer_name() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
    return info.name;
}

int SdlWindow::pixel_width() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::pixel_height() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

CanvasMapping SdlWindow::pixel_mapping() const {
    return CanvasMapping::fit(pixel_width(), pixel_height());
}

CanvasMapping SdlWindow::point_mapping() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return CanvasMapping::fit(w, h);
}

void SdlWindow::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool SdlWindow::pump(Input& input) {
    CanvasMapping points = point_mapping();
    auto set_paused = [&](bool p) {
        if (p == paused_) return;
        paused_ = p;
        if (p) translator_.release_all(input);
        if (on_pause_changed) on_pause_changed(p);
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) {
            quit_ = true;
            continue;
        }
        if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_q &&
            (ev.key.keysym.mod & (KMOD_CTRL | KMOD_GUI))) {
            quit_ = true;
            continue;
        }
        if (ev.type == SDL_APP_WILLENTERBACKGROUND) set_paused(true);
        if (ev.type == SDL_APP_DIDENTERFOREGROUND) set_paused(false);
        if (ev.type == SDL_WINDOWEVENT) {
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    points = point_mapping();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    set_paused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    set_paused(false);
                    break;
                // Releases that happen while another window has focus never arrive.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    translator_.release_all(input);
                    break;
                default:
                    break;
            }
            continue;
        }
        translator_.translate(ev, points, input);
    }
    return !quit_;
}

}  // namespace eng
