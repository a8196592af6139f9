// The pictures of the online room's boards and end panels, drawn by our own code: the emoji a
// player sends, the medals, and the country-coloured panel backgrounds.
#pragma once

#include <memory>
#include <vector>

namespace eng {
class Texture;
}

namespace art {

using Picture = std::shared_ptr<const eng::Texture>;

// Emoji there are to send (index 0 is never sent; 1 is the default of a score line's button).
inline constexpr int kEmojiCount = 6;

// The emoji faces by index: 0 a plain face, 1 a smile, 2 laughing, 3 surprised, 4 angry,
// 5 a wink.
const std::vector<Picture>& emoji_textures();
// Entry 0 the gold medal, entry 1 the silver one.
const std::vector<Picture>& medal_textures();
// Panel backgrounds by country - 1: saffron and green for 1, green and white for 2.
const std::vector<Picture>& panel_backgrounds();

}  // namespace art
