// A player's name as a tournament board shows it. Names come from outside the game
// (the records file, a tournament service), so a name may carry rich-text tags or
// line breaks that would style or break the board, or be longer than its cell.
#pragma once

#include <string>
#include <string_view>

namespace eng {
class Text;
}

// `raw` without rich-text tags and control characters (a line break becomes a space),
// cut with "…" to what fits `width` at `font_size`.
std::string Board_Name(std::string_view raw, float width, float font_size);

// Shows `raw` on `label` as Board_Name does for the label's own width and font, with
// the label's tags switched off so nothing left in a name can style it. A null
// label does nothing.
void Show_Board_Name(eng::Text* label, std::string_view raw);
