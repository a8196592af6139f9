/*
 * Turns a string, size and weight into a rectangle of one shared texture, rendering it only the
 * first time it is asked for. A miss goes through SDL_ttf, a conversion to RGBA bytes, a search
 * for shelf space and one upload, and the result is stored under its key. Space is handed out but
 * never taken back singly: only clear() frees it, and that also ends the life of the Region
 * pointers get() returned.
 */
#include "platform/backend/sdl/sdl_gl_text_atlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>

#include "platform/backend/sdl/sdl_fonts.h"

namespace eng {

namespace {

constexpr int kMargin = 1;

// The digits end at the weight letter, so no two requests share a key whatever the text holds:
// bold "Hi" at 18 gives "18b:Hi".
std::string key_of(const std::string& text, int pixels, bool bold) {
    return std::to_string(pixels) + (bold ? "b:" : "r:") + text;
}

}  // namespace

SdlGlTextAtlas::~SdlGlTextAtlas() {
    if (texture_ && gl_.delete_textures) gl_.delete_textures(1, &texture_);
}

// The texture itself stays allocated, so refilling costs uploads but no new storage.
void SdlGlTextAtlas::clear() {
    entries_.clear();
    shelves_.clear();
    next_y_ = 0;
    full_ = false;
}

bool SdlGlTextAtlas::make_texture() {
    if (texture_) return true;
    gl_.gen_textures(1, &texture_);
    if (!texture_) return false;
    gl_.bind_texture(GL_TEXTURE_2D, texture_);
    // As the SDL path's string textures: linear, so rotated text is smooth; upright
    // text is sampled at texel centres and so comes out unfiltered.
    gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.tex_image2d(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    nullptr);
    return true;
}

bool SdlGlTextAtlas::place(int w, int h, int& x, int& y) {
    if (w > kWidth || h > kHeight) return false;
    // The lowest shelf that takes the box without wasting much of its height.
    Shelf* best = nullptr;
    // A box 20 high takes shelves 20 to 27 high (20 + 5 + 2); a taller one is passed over even if
    // it has room.
    for (Shelf& s : shelves_)
        if (s.height >= h && s.height <= h + h / 4 + 2 && kWidth - s.x >= w &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        if (kHeight - next_y_ < h) return false;
        // The new shelf's height is fixed by its first box, so later boxes can only be as high or
        // lower.
        shelves_.push_back({next_y_, h, 0});
        next_y_ += h;
        best = &shelves_.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

const SdlGlTextAtlas::Region* SdlGlTextAtlas::get(SdlFonts& fonts, const std::string& text,
                                                  int pixels, bool bold) {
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
    if (s && make_texture()) {
        const int bw = s->w + 2 * kMargin, bh = s->h + 2 * kMargin;
        int bx = 0, by = 0;
        if (!place(bw, bh, bx, by)) {
            SDL_FreeSurface(s);
            // Nothing is stored for the key, so the same request after clear() renders again and
            // can succeed.
            full_ = true;
            return nullptr;
        }
        // The string with its transparent margin, in one upload.
        scratch_.assign(static_cast<size_t>(bw) * bh * 4, 0);
        // Row by row, since the surface's pitch may be wider than its pixels while the scratch
        // rows are packed tight.
        for (int row = 0; row < s->h; ++row)
            std::memcpy(
                &scratch_[(static_cast<size_t>(row + kMargin) * bw + kMargin) * 4],
                static_cast<const unsigned char*>(s->pixels) + static_cast<size_t>(row) * s->pitch,
                static_cast<size_t>(s->w) * 4);
        gl_.bind_texture(GL_TEXTURE_2D, texture_);
        gl_.pixel_storei(GL_UNPACK_ROW_LENGTH, 0);
        gl_.pixel_storei(GL_UNPACK_ALIGNMENT, 4);
        gl_.tex_sub_image2d(GL_TEXTURE_2D, 0, bx, by, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE,
                            scratch_.data());
        r = {bx + kMargin, by + kMargin, s->w, s->h};
        ++renders_;
    }
    if (s) SDL_FreeSurface(s);
    // Strings without glyphs are stored too, as a zero region, so they are not tried again on each
    // call.
    return &entries_.emplace(std::move(key), r).first->second;
}

}  // namespace eng
