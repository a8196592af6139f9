// A text block laid out at the window's real pixel size: lines of same-styled
// segments, each drawn as one rendered string.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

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

}  // namespace eng
