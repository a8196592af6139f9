// Rendered strings packed into one OpenGL texture, so a frame's text is drawn in the
// same vertex upload and draw calls as the UI around it instead of one texture (and
// one draw) per string. Strings are rendered white by SDL_ttf, exactly as the SDL
// path renders them, and tinted by the vertex colour; each sits on whole texels with
// a transparent texel of margin, so upright text lands texel for pixel and rotated
// text never samples a neighbour. Packed in shelves; when a string no longer fits,
// the caller empties the atlas and packs what it still needs.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/sdl_gl_api.h"

namespace eng {

class SdlFonts;

class SdlGlTextAtlas {
  public:
    static constexpr int kWidth = 4096;
    static constexpr int kHeight = 1024;

    // Where a string lies in the atlas, in texels (its margin not included).
    struct Region {
        int x = 0, y = 0, w = 0, h = 0;
    };

    explicit SdlGlTextAtlas(const GlApi& gl) : gl_(gl) {}
    ~SdlGlTextAtlas();
    SdlGlTextAtlas(const SdlGlTextAtlas&) = delete;
    SdlGlTextAtlas& operator=(const SdlGlTextAtlas&) = delete;

    // The string at `pixels` size, rendered and uploaded on first use. Null when the
    // atlas has no room left for it (`full()` then says so); a region of zero size
    // when there is nothing to draw (no font, or no glyphs).
    const Region* get(SdlFonts& fonts, const std::string& text, int pixels, bool bold);
    // Forgets every string (their texels are overwritten as new ones come).
    void clear();
    // Whether the last get() found no room.
    bool full() const { return full_; }
    // The GL texture (0 before the first string).
    GLuint texture() const { return texture_; }
    size_t size() const { return entries_.size(); }
    // Strings rendered since the atlas was made.
    long renders() const { return renders_; }

  private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    // A free place for a w x h box (margin included), or false.
    bool place(int w, int h, int& x, int& y);
    bool make_texture();

    const GlApi& gl_;
    GLuint texture_ = 0;
    std::unordered_map<std::string, Region> entries_;  // key: size, weight and text
    std::vector<Shelf> shelves_;
    std::vector<unsigned char> scratch_;
    int next_y_ = 0;
    bool full_ = false;
    long renders_ = 0;
};

}  // namespace eng
