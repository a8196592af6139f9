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
#include "platform/backend/sdl/sdl_text_layout.h"
#include "platform/backend/sdl/sdl_text_layout_cache.h"
#include "platform/render/draw_list.h"

struct SDL_Renderer;

namespace eng {

class SdlTextRenderer {
  public:
    explicit SdlTextRenderer(SDL_Renderer* renderer);

    // Starts a frame (bounds the caches).
    void begin_frame();
    // Lays out `item` for a window with mapping `m`.
    TextLayout layout(const TextItem& item, const CanvasMapping& m);
    // The same layout, kept from an earlier frame when the block has not changed.
    const TextLayout& laid_out(const TextItem& item, const CanvasMapping& m);
    // Lays out and draws `item`.
    void draw(const TextItem& item, const CanvasMapping& m);

    SdlFonts& fonts() { return fonts_; }
    SdlTextCache& cache() { return cache_; }
    const SdlTextCache& cache() const { return cache_; }
    SdlTextLayoutCache& layouts() { return layouts_; }

  private:
    SDL_Renderer* renderer_;
    SdlFonts fonts_;
    SdlTextCache cache_;
    SdlTextLayoutCache layouts_;
};

}  // namespace eng
