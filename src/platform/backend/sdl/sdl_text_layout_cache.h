// Laid-out text blocks kept between frames: most blocks read the same from one frame
// to the next, and measuring every word through the font again is most of what text
// costs the frame. Keyed by everything the layout depends on (the runs, rectangle,
// alignment, wrapping, rotation and the window mapping); bounded, least recently used
// first out.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/backend/sdl/canvas_mapping.h"
#include "platform/backend/sdl/sdl_text_layout.h"
#include "platform/render/draw_list.h"

namespace eng {

class SdlTextLayoutCache {
  public:
    // Blocks kept at most (checked at frame start).
    static constexpr size_t kMaxEntries = 1024;

    // The cached layout of `item` under `m`, or null when there is none yet.
    const TextLayout* find(const TextItem& item, const CanvasMapping& m);
    // Keeps `layout` as the layout of `item` under `m`; returns the kept copy.
    const TextLayout& put(const TextItem& item, const CanvasMapping& m, TextLayout layout);
    // Drops the least recently used blocks beyond the bound.
    void begin_frame();
    size_t size() const { return entries_.size(); }
    // Lookups that found a layout, since the cache was made.
    long hits() const { return hits_; }
    void clear() { entries_.clear(); }

  private:
    struct Entry {
        TextLayout layout;
        long last_used = 0;
    };
    // Fills key_ with everything `item` and `m` lay out by.
    void make_key(const TextItem& item, const CanvasMapping& m);

    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
    long frame_ = 0;
    long hits_ = 0;
};

}  // namespace eng
