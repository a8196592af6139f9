// Pictures of the lobby: the result icons of the player cards, the ready badge, the card's
// country band and the searching figure that stands where an opponent will appear.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/texture.h"

namespace art {

// Index 0 no result (an empty ring), 1 won (a green tick), 2 lost (a red cross).
std::vector<std::shared_ptr<const eng::Texture>> match_result_icons();
// A round green badge with a white tick.
std::shared_ptr<const eng::Texture> ready_badge();
// A card's top band in a country's colour: index 0 India (saffron), 1 Pakistan (green).
std::vector<std::shared_ptr<const eng::Texture>> country_bands();
// A figure in outline with a question mark: nobody here yet.
std::shared_ptr<const eng::Texture> searching_figure();

}  // namespace art
