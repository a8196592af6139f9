// The game's icon: the first fighter kite of the India set, tilted a little as if riding
// the wind, with its two-triangle tail, on a transparent square.
#pragma once

#include <cstdint>
#include <vector>

namespace icon {

// size x size RGBA pixels, rows from the top.
std::vector<uint8_t> paint_kite_icon(int size);

}  // namespace icon
