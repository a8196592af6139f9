// Rich text: the tags a Text may carry, turned into styled runs when drawn. The
// Text keeps its string as set; only drawing reads the tags.
//
//   <size=N>...</size>     font size N reference pixels
//   <color=#RRGGBB>...</color>, <color=#RRGGBBAA>, <color=NAME>   (red, white, black,
//                          yellow, green, blue, orange)
//   <b>...</b>             bold
//
// Tags nest. A closing tag closes the latest open tag of its kind. A tag the
// parser does not know, one with a bad value, a closing tag with nothing open and
// a '<' that never meets a '>' are kept as literal text. An opening tag that is
// never closed styles the rest of the text.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace eng {

// Splits `text` into runs of one style each (adjacent runs always differ in
// style). Tag colours keep their own alpha times the alpha of `base`, so fading a
// Text fades its coloured words too.
std::vector<TextRun> parse_rich_text(std::string_view text, float base_size, Color base,
                                     bool base_bold = false);

// A colour value of a colour tag: "#RRGGBB", "#RRGGBBAA" or a known name.
std::optional<Color> parse_tag_color(std::string_view value);

}  // namespace eng
