// Lays out and draws the draw list's text blocks with SDL_ttf: styled runs share a
// baseline, lines wrap at word boundaries inside the rectangle, the block takes
// one of nine alignments and may be rotated about the rectangle's centre. All
// measuring happens at the window's real pixel size, so text stays crisp.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/sdl/canvas_mapping.h"
#include "platform/backend/sdl/sdl_fonts.h"
#include "platform/backend/sdl/sdl_text_cache.h"
#include "platform/render/draw_list.h"

struct SDL_Renderer;

namespace eng {

// A laid-out text block, in window units.
struct TextLayout {
    // Same-styled text on one line, drawn as one texture.
    struct Segment {
        std::string text;
        int pixels = 0;
        bool bold = false;
        Color color;
        float x = 0;    // left edge
        float top = 0;  // top of the glyph box (baseline minus the font's ascent)
        float width = 0;
    };
    // One line of the block.
    struct Line {
        float top = 0, height = 0, baseline = 0, width = 0;
        std::vector<Segment> segments;
    };
    std::vector<Line> lines;
    // The rectangle in window units, and the rotation centre.
    Vec2 rect_min, rect_max;
    // Extent of the lines' text (before rotation).
    Vec2 text_min, text_max;
};

class SdlTextRenderer {
  public:
    explicit SdlTextRenderer(SDL_Renderer* renderer);

    // Starts a frame (bounds the caches).
    void begin_frame();
    // Lays out `item` for a window with mapping `m`.
    TextLayout layout(const TextItem& item, const CanvasMapping& m);
    // Lays out and draws `item`.
    void draw(const TextItem& item, const CanvasMapping& m);

    SdlFonts& fonts() { return fonts_; }
    SdlTextCache& cache() { return cache_; }

  private:
    SDL_Renderer* renderer_;
    SdlFonts fonts_;
    SdlTextCache cache_;
};

}  // namespace eng
