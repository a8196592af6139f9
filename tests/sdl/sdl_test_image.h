// Pictures for the SDL tests: a draw list rendered off-screen, read back as RGBA.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_capture.h"
#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/render/draw_list.h"

namespace eng::testing {

struct Pixel {
    int r = 0, g = 0, b = 0;
    bool near(Pixel o, int tol = 3) const {
        return std::abs(r - o.r) <= tol && std::abs(g - o.g) <= tol && std::abs(b - o.b) <= tol;
    }
};

inline Pixel pixel_of(Color c) {
    return {c.r8(), c.g8(), c.b8()};
}

struct Image {
    int w = 0, h = 0;
    std::vector<Pixel> px;
    Pixel at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    // Pixels in [x0, x1) x [y0, y1) that differ from `bg`.
    int count_not(Pixel bg, int x0, int y0, int x1, int y1, int tol = 24) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!at(x, y).near(bg, tol)) ++n;
        return n;
    }
    // Bounding box of pixels that differ from `bg`; empty (x1 < x0) when none.
    SDL_Rect bounds_not(Pixel bg, int tol = 24) const {
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!at(x, y).near(bg, tol)) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
};

// Pixels of `a` farther than `tol` from `b` in any channel (the two of one size).
inline int differing(const Image& a, const Image& b, int tol) {
    int n = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (!a.at(x, y).near(b.at(x, y), tol)) ++n;
    return n;
}

// Converts and frees `s`.
inline Image image_from(SDL_Surface* s) {
    Image img;
    if (!s) return img;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return img;
    img.w = rgba->w;
    img.h = rgba->h;
    img.px.resize(static_cast<size_t>(img.w) * img.h);
    for (int y = 0; y < img.h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < img.w; ++x)
            img.px[static_cast<size_t>(y) * img.w + x] = {row[x * 4], row[x * 4 + 1],
                                                          row[x * 4 + 2]};
    }
    SDL_FreeSurface(rgba);
    return img;
}

inline Image load_png(const std::string& path) {
    return image_from(IMG_Load(path.c_str()));
}

// Renders with the private off-screen renderer; fails the test when there is none.
inline Image render(const DrawList& list, int w, int h) {
    std::string err;
    SdlRenderer* drawer = offscreen_renderer(&err);
    EXPECT_NE(drawer, nullptr) << err;
    if (!drawer) return {};
    Image img = image_from(render_to_surface(*drawer, list, w, h, &err));
    EXPECT_EQ(img.w, w) << err;
    return img;
}

// The off-screen renderer when it draws through OpenGL, else null.
inline SdlRenderer* gl_drawer() {
    std::string err;
    SdlRenderer* d = offscreen_renderer(&err);
    return d && d->gl_scene() ? d : nullptr;
}

// The same list through SDL's software renderer: the picture the OpenGL path, which
// packs strings into an atlas and clips and culls triangles itself, must reproduce.
class SoftwareDrawer {
  public:
    SoftwareDrawer(int w, int h) : w_(w), h_(h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (renderer_) drawer_ = std::make_unique<SdlRenderer>(renderer_);
    }
    ~SoftwareDrawer() {
        drawer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SoftwareDrawer(const SoftwareDrawer&) = delete;
    SoftwareDrawer& operator=(const SoftwareDrawer&) = delete;

    Image draw(const DrawList& list) {
        std::string err;
        Image img = drawer_ ? image_from(render_to_surface(*drawer_, list, w_, h_, &err)) : Image{};
        EXPECT_EQ(img.w, w_) << err;
        return img;
    }
    bool ok() const { return drawer_ && !drawer_->gl_scene(); }

  private:
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
};

// A text block of `runs` in the rectangle min..max (reference pixels).
inline TextItem text_block(std::vector<TextRun> runs, TextAlign align = TextAlign::MiddleCenter,
                           Vec2 min = {400, 200}, Vec2 max = {1520, 880}) {
    TextItem t;
    t.runs = std::move(runs);
    t.min = min;
    t.max = max;
    t.align = align;
    return t;
}

// A folder for the files tests write (created on first use).
inline std::string out_dir() {
    std::string d = std::string(KITE_BINARY_DIR) + "/test-output/sdl";
    std::filesystem::create_directories(d);
    return d;
}

}  // namespace eng::testing
