#include "platform/backend/sdl/sdl_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/input/input.h"

namespace eng {

namespace {

// Whether a window at (x, y) of w x h would show at least a grip's worth on some display.
bool on_some_display(int x, int y, int w, int h) {
    constexpr int kGrip = 64;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect d;
        if (SDL_GetDisplayBounds(i, &d) != 0) continue;
        SDL_Rect win{x, y, w, kGrip}, seen;
        if (SDL_IntersectRect(&win, &d, &seen) && seen.w >= kGrip && seen.h >= kGrip / 2)
            return true;
    }
    return false;
}

}  // namespace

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
    if (o.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (o.has_position && on_some_display(o.x, o.y, o.width, o.height)) {
        x = o.x;
        y = o.y;
    }
    window_ = SDL_CreateWindow(o.title.c_str(), x, y, o.width, o.height, flags);
    if (!window_) return fail(std::string("cannot open window: ") + SDL_GetError());
    handles_->window = window_;
    SDL_SetWindowMinimumSize(window_, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
    if (!o.icon_path.empty()) {
        if (SDL_Surface* icon = IMG_Load(o.icon_path.c_str())) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }
    windowed_ = WindowPlacement{};
    windowed_.width = o.width;
    windowed_.height = o.height;
    // What the window manager actually gave, when it says.
    remember_windowed();
    // After the window exists, so that leaving fullscreen returns to the size asked for.
    if (o.fullscreen) set_fullscreen(true);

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

bool SdlWindow::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlWindow::set_fullscreen(bool on) {
    if (!window_) return false;
    if (on == fullscreen()) return true;
    if (on) remember_windowed();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    // Some drivers keep the fullscreen size when leaving; the windowed one is put back.
    if (!on && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED))
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    return true;
}

void SdlWindow::remember_windowed() {
    if (!window_) return;
    Uint32 f = SDL_GetWindowFlags(window_);
    if (f & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    windowed_.has_position = true;
    windowed_.x = x;
    windowed_.y = y;
}

WindowPlacement SdlWindow::placement() const {
    WindowPlacement p = windowed_;
    if (window_) {
        Uint32 f = SDL_GetWindowFlags(window_);
        p.fullscreen = (f & SDL_WINDOW_FULLSCREEN) != 0;
        p.maximized = (f & SDL_WINDOW_MAXIMIZED) != 0;
    }
    return p;
}

int SdlWindow::refresh_rate() const {
    SDL_DisplayMode mode;
    if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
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
        // A desktop window's own key: it never reaches the game.
        if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11) {
            if (!ev.key.repeat) toggle_fullscreen();
            continue;
        }
        if (ev.type == SDL_KEYUP && ev.key.keysym.sym == SDLK_F11) continue;
        if (ev.type == SDL_APP_WILLENTERBACKGROUND) set_paused(true);
        if (ev.type == SDL_APP_DIDENTERFOREGROUND) set_paused(false);
        if (ev.type == SDL_WINDOWEVENT) {
            switch (ev.window.event) {
                // The canvas is fitted again at every size: the layout follows at once.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    points = point_mapping();
                    remember_windowed();
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    remember_windowed();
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
