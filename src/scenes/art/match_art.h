// The online room's country-coloured panel backgrounds, drawn by our own code (its emoji and
// medals are the AI room's, room_art.h).
#pragma once

#include <memory>
#include <vector>

namespace eng {
class Texture;
}

namespace art {

using Picture = std::shared_ptr<const eng::Texture>;

// Panel backgrounds by country - 1: saffron and green for 1, green and white for 2.
const std::vector<Picture>& panel_backgrounds();

}  // namespace art
