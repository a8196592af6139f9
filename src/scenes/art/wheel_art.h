// The fortune wheel's look, drawn by our own code: the wheel face with its five
// painted sectors, the pointer, the spin key in the hub, the burst of light behind
// the wheel and the panel's backdrop. Pictures carry their own colours.
#pragma once

#include <array>
#include <memory>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace wheel_art {

using Picture = std::shared_ptr<const eng::Texture>;

// One painted sector, in degrees counter-clockwise from the top of the unturned
// wheel: where its prize is drawn, where it begins and where it ends.
struct Sector {
    float stop = 0;
    float from = 0, to = 0;
    eng::Color colour;
};

// The five sectors in the wheel's order, kite first (at the top), then counter-
// clockwise 500, 100, reel, 200. Each prize sits at its stop angle, so a wheel
// turned clockwise by a stop angle shows that prize under the pointer; the edges
// lie halfway between neighbouring stop angles.
const std::array<Sector, 5>& sectors();

// The wheel face: rim with lamps, sectors with gold dividers, hub.
Picture wheel_face();
// The pointer above the wheel, tip down.
Picture pointer();
// The round spin key of the hub (its caption is a text on top).
Picture spin_key();
// Soft rays of light, white, tinted by the image colour.
Picture light_burst();
// The panel's backdrop: a dusk sky over rooftops.
Picture backdrop();
// A soft round glow, white, tinted by the image colour.
Picture glow();

}  // namespace wheel_art
