// How wide a string is drawn, estimated without the font: each character is given the
// widest advance of its class in DejaVu Sans (the face every label uses), so the
// estimate never falls short of what the renderer draws. Good for deciding where a
// line breaks or where a name must be cut; never for placing glyphs.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Upper bound of the width of `text` in ems (multiply by the font size for units).
// A character outside ASCII counts as wide as any; UTF-8 continuation bytes count 0.
float estimated_ems(std::string_view text);

// `text` when its estimated width at `font_size` fits `width`; otherwise its longest
// head (cut between whole UTF-8 characters, trailing spaces dropped) followed by "…"
// that fits. Widths are in the same units as the font size.
std::string fit_to_width(std::string_view text, float width, float font_size);

}  // namespace eng
