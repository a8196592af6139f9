#include "platform/backend/sdl/sdl_gl_ui_atlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/backend/sdl/sdl_fonts.h"
#include "platform/render/texture.h"

namespace eng {

namespace {

constexpr int kMargin = 1;

// Pictures come in many heights: shelves of a few set heights (at most half as tall
// again as the picture) serve them all, where a shelf per height would not. The few
// taller than 256 get shelves of their own height, which would waste the most.
int shelf_height(int h) {
    if (h > 256) return h;
    int shelf = 16;
    for (int k = 0; shelf < h; ++k) shelf = k % 2 == 0 ? shelf * 3 / 2 : shelf / 3 * 4;
    return shelf;
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// The texels of an RGBA32 surface with any alpha, grown by one texel on each side
// (inside the surface): a rotated string's pixels just past its ink sample that ring
// through the linear filter, so it stays in. Empty when there is no ink at all.
Box ink_box(const SDL_Surface& s) {
    int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
    for (int row = 0; row < s.h; ++row) {
        const auto* px = static_cast<const unsigned char*>(s.pixels) +
                         static_cast<size_t>(row) * static_cast<size_t>(s.pitch);
        for (int col = 0; col < s.w; ++col)
            if (px[col * 4 + 3] != 0) {
                x0 = std::min(x0, col);
                x1 = std::max(x1, col);
                y0 = std::min(y0, row);
                y1 = row;
            }
    }
    if (x1 < 0) return {};
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(s.w - 1, x1 + 1);
    y1 = std::min(s.h - 1, y1 + 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

std::string key_of(const std::string& text, int pixels, bool bold) {
    return std::to_string(pixels) + (bold ? "b:" : "r:") + text;
}

}  // namespace

SdlGlUiAtlas::~SdlGlUiAtlas() {
    if (texture_ && gl_.delete_textures) gl_.delete_textures(1, &texture_);
}

void SdlGlUiAtlas::begin_frame() {
    ++frame_;
    std::erase_if(pictures_, [](const auto& e) { return e.second.source.expired(); });
}

void SdlGlUiAtlas::clear() {
    cleared_frame_ = frame_;
    entries_.clear();
    shelves_.clear();
    // Pictures keep their count of repaints, so one repainted every frame stays out.
    for (auto& [key, p] : pictures_) p.packed = false;
    has_white_ = false;
    next_y_ = 0;
    full_ = false;
}

void SdlGlUiAtlas::upload(int bx, int by, int bw, int bh) {
    gl_.bind_texture(GL_TEXTURE_2D, texture_);
    gl_.pixel_storei(GL_UNPACK_ROW_LENGTH, 0);
    gl_.pixel_storei(GL_UNPACK_ALIGNMENT, 4);
    gl_.tex_sub_image2d(GL_TEXTURE_2D, 0, bx, by, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE,
                        scratch_.data());
}

const SdlGlUiAtlas::Region* SdlGlUiAtlas::white() {
    full_ = false;
    if (has_white_) return &white_;
    constexpr int kSide = 3;
    int bx = 0, by = 0;
    if (!make_texture() || !place(kSide, kSide, bx, by)) {
        full_ = true;
        return nullptr;
    }
    scratch_.assign(static_cast<size_t>(kSide) * kSide * 4, 255);
    upload(bx, by, kSide, kSide);
    white_ = {bx + 1, by + 1, 1, 1};
    has_white_ = true;
    return &white_;
}

const SdlGlUiAtlas::Region* SdlGlUiAtlas::picture(const std::shared_ptr<const Texture>& tex) {
    full_ = false;
    if (!tex) return nullptr;
    const int w = tex->width(), h = tex->height();
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return nullptr;
    Picture& p = pictures_[tex.get()];
    if (p.source.lock() != tex) p = Picture{tex, tex->version()};  // a new one at that address
    if (p.version != tex->version()) {
        p.version = tex->version();
        p.packed = false;
        ++p.repacks;
    }
    if (p.repacks > kMaxRepacks) return nullptr;
    if (p.packed) return &p.region;
    // The picture with a ring of its own edge texels, in one upload.
    const int bw = w + 2, bh = h + 2;
    int bx = 0, by = 0;
    if (!make_texture() || !place(bw, shelf_height(h) + 2, bx, by, kPictureRows)) {
        // Emptying the atlas for pictures more than now and then would upload them all
        // again frame after frame; the rest of the time they draw from their own.
        full_ = frame_ - cleared_frame_ > kFramesBetweenClears;
        return nullptr;
    }
    scratch_.resize(static_cast<size_t>(bw) * bh * 4);
    const unsigned char* src = tex->data();
    for (int y = 0; y < bh; ++y) {
        const int sy = std::clamp(y - 1, 0, h - 1);
        for (int x = 0; x < bw; ++x) {
            const int sx = std::clamp(x - 1, 0, w - 1);
            std::memcpy(&scratch_[(static_cast<size_t>(y) * bw + x) * 4],
                        src + (static_cast<size_t>(sy) * w + sx) * 4, 4);
        }
    }
    upload(bx, by, bw, bh);
    p.region = {bx + 1, by + 1, w, h};
    p.packed = true;
    ++picture_uploads_;
    return &p.region;
}

bool SdlGlUiAtlas::make_texture() {
    if (texture_) return true;
    gl_.gen_textures(1, &texture_);
    if (!texture_) return false;
    gl_.bind_texture(GL_TEXTURE_2D, texture_);
    // As the SDL path's textures: linear, so rotated text is smooth; upright text is
    // sampled at texel centres and so comes out unfiltered.
    gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.tex_image2d(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    nullptr);
    return true;
}

bool SdlGlUiAtlas::place(int w, int h, int& x, int& y, int below) {
    if (w > kWidth || h > below) return false;
    // The lowest shelf that takes the box without wasting much of its height.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= h && s.height <= h + h / 4 + 2 && kWidth - s.x >= w &&
            s.y + s.height <= below && (!best || s.height < best->height))
            best = &s;
    if (!best) {
        if (below - next_y_ < h) return false;
        shelves_.push_back({next_y_, h, 0});
        next_y_ += h;
        best = &shelves_.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

const SdlGlUiAtlas::Region* SdlGlUiAtlas::get(SdlFonts& fonts, const std::string& text, int pixels,
                                              bool bold) {
    full_ = false;
    std::string key = key_of(text, pixels, bold);
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    Region r;
    TTF_Font* font = fonts.get(pixels, bold);
    SDL_Surface* rendered =
        font && !text.empty()
            ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})
            : nullptr;
    SDL_Surface* s =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    const Box ink = s ? ink_box(*s) : Box{};
    if (s && ink.w > 0 && make_texture()) {
        const int bw = ink.w + 2 * kMargin, bh = ink.h + 2 * kMargin;
        int bx = 0, by = 0;
        if (!place(bw, bh, bx, by)) {
            SDL_FreeSurface(s);
            full_ = true;
            return nullptr;
        }
        // The ink with its transparent margin, in one upload.
        scratch_.assign(static_cast<size_t>(bw) * bh * 4, 0);
        for (int row = 0; row < ink.h; ++row)
            std::memcpy(&scratch_[(static_cast<size_t>(row + kMargin) * bw + kMargin) * 4],
                        static_cast<const unsigned char*>(s->pixels) +
                            static_cast<size_t>(row + ink.y) * s->pitch +
                            static_cast<size_t>(ink.x) * 4,
                        static_cast<size_t>(ink.w) * 4);
        upload(bx, by, bw, bh);
        r = {bx + kMargin, by + kMargin, ink.w, ink.h, ink.x, ink.y};
        ++renders_;
    }
    if (s) SDL_FreeSurface(s);
    return &entries_.emplace(std::move(key), r).first->second;
}

}  // namespace eng
