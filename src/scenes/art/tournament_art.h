// Pictures of the tournament screen, drawn by our own code: the country backdrops
// with their victory rays, the gold cup, the winner's crown, the medals of the top
// three, the highlight of the player's row and the guest's portrait.
#pragma once

#include <memory>

#include "platform/render/texture.h"

namespace tournament_art {

using Picture = std::shared_ptr<const eng::Texture>;

// The full-screen backdrop of `country` (1: saffron dusk, any other: emerald night):
// rays fanning from behind the title, a floor of light and faint kites in the sky.
Picture backdrop(int country);
// A gold cup on a dark plinth, in its own colours.
Picture trophy();
// A gold crown, in its own colours.
Picture crown();
// The medal of `place` (1 gold, 2 silver, 3 bronze) with its ribbon, in its own colours.
Picture medal(int place);
// A gold band that fades toward both ends, behind the highlighted row.
Picture row_glow();
// The grey portrait of a player who never logged in.
Picture guest_avatar();

}  // namespace tournament_art
