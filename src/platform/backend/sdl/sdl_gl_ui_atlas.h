// The UI's pictures and rendered strings packed into one OpenGL texture, with a white
// patch for flat colours, so a frame's UI is drawn in one vertex upload and, most
// frames, one draw call. On a software rasteriser every change of texture or program
// between draws costs about as much as blending a tenth of a screen, and the UI
// changes between flat panels, pictures and text dozens of times a frame.
//
// Strings are rendered white by SDL_ttf, exactly as the SDL path renders them, and
// tinted by the vertex colour; only their ink is packed (with a transparent texel round
// it): the rest of a rendered line is empty space above the capitals and below the
// baseline, which the GPU would otherwise blend, unchanged, pixel by pixel. Each
// string sits on whole texels with a transparent texel of margin, so upright text
// lands texel for pixel and rotated text never samples a neighbour.
//
// Pictures keep a ring of their own edge texels round them, so linear filtering at
// their border reads what clamping to the edge of a texture of their own would.
// Packed in shelves; when something no longer fits, the caller empties the atlas and
// packs what it still needs.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/sdl_gl_api.h"

namespace eng {

class SdlFonts;
class Texture;

class SdlGlUiAtlas {
  public:
    static constexpr int kWidth = 4096;
    static constexpr int kHeight = 2048;
    // Rows pictures may take: the rest stays for strings, which have no other way to
    // the screen, so a frame's strings always fit once the atlas is emptied.
    static constexpr int kPictureRows = 1536;
    // Frames a picture that finds no room must wait before it may have the atlas emptied.
    static constexpr long kFramesBetweenClears = 120;
    // Pictures larger than this on a side keep a texture of their own.
    static constexpr int kMaxPictureSide = 512;
    // A picture whose pixels changed this often is repainted every frame or so: it
    // keeps a texture of its own rather than filling the atlas with old copies.
    static constexpr int kMaxRepacks = 4;

    // Where a string or picture lies in the atlas, in texels (its margin or ring not
    // included), and, for a string, where that box lies in the string as rendered
    // (`ox`, `oy` from its top-left).
    struct Region {
        int x = 0, y = 0, w = 0, h = 0;
        int ox = 0, oy = 0;
    };

    explicit SdlGlUiAtlas(const GlApi& gl) : gl_(gl) {}
    ~SdlGlUiAtlas();
    SdlGlUiAtlas(const SdlGlUiAtlas&) = delete;
    SdlGlUiAtlas& operator=(const SdlGlUiAtlas&) = delete;

    // The string at `pixels` size, rendered and uploaded on first use. Null when the
    // atlas has no room left for it (`full()` then says so); a region of zero size
    // when there is nothing to draw (no font, or no ink).
    const Region* get(SdlFonts& fonts, const std::string& text, int pixels, bool bold);
    // The picture's current pixels, uploaded on first use and when its version moves.
    // Null when it is not kept here (too large, repainted too often) or there is no
    // room (`full()` then says so).
    const Region* picture(const std::shared_ptr<const Texture>& tex);
    // A region of pure white texels (its middle texel samples exactly white); null
    // when there is no room for it.
    const Region* white();
    // Forgets everything packed (its texels are overwritten as new ones come).
    void clear();
    // Starts a frame: forgets pictures that died.
    void begin_frame();
    // Whether the last get() or picture() found no room.
    bool full() const { return full_; }
    // The GL texture (0 before the first use).
    GLuint texture() const { return texture_; }
    // Strings held.
    size_t size() const { return entries_.size(); }
    // Pictures held (live ones; a dead one is forgotten at the next frame's start).
    size_t pictures() const { return pictures_.size(); }
    // Pictures uploaded since the atlas was made.
    long picture_uploads() const { return picture_uploads_; }
    // Strings rendered since the atlas was made.
    long renders() const { return renders_; }

  private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Picture {
        std::weak_ptr<const Texture> source;
        unsigned version = 0;
        int repacks = 0;
        bool packed = false;
        Region region;
    };
    // A free place for a w x h box (margin included) above row `below`, or false.
    bool place(int w, int h, int& x, int& y, int below = kHeight);
    bool make_texture();
    // Uploads `scratch_` as a bw x bh box at (bx, by).
    void upload(int bx, int by, int bw, int bh);

    const GlApi& gl_;
    GLuint texture_ = 0;
    std::unordered_map<std::string, Region> entries_;  // key: size, weight and text
    std::unordered_map<const Texture*, Picture> pictures_;
    std::vector<Shelf> shelves_;
    std::vector<unsigned char> scratch_;
    Region white_;
    bool has_white_ = false;
    int next_y_ = 0;
    bool full_ = false;
    long renders_ = 0;
    long picture_uploads_ = 0;
    long frame_ = 0, cleared_frame_ = -kFramesBetweenClears - 1;
};

}  // namespace eng
