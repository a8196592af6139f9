// Pictures of the kite and reel shop, drawn by our own code: the item pictures are
// the very meshes the flight flies (kite sails and spools), rasterised once into
// textures, so a card shows exactly what the player will fly; plus the shop's
// cards, tab looks and small icons.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace shop_art {

using Picture = std::shared_ptr<const eng::Texture>;

// The fifteen kite pictures of country set 1 or 2 (any other number: set 2), in design order.
const std::vector<Picture>& kite_pictures(int set);
// The fifteen reel pictures, in the order of the spools the flight uses.
const std::vector<Picture>& reel_pictures();
// Draws `mesh`, turned by `view`, seen along +z (orthographic), fitted into a
// `size` x `size` transparent picture; `lit` shades faces by a light from the top left.
Picture render_mesh(const eng::Mesh& mesh, eng::Quat view, int size, bool lit);

// The card behind an item: a soft vertical gradient with rounded corners.
Picture card();
// A tab button's look: element 0 unselected, element 1 selected.
std::vector<Picture> tab_looks();
// A glowing frame around the chosen card.
Picture selection_frame();
// A play sign in a rounded box: a video pays coins.
Picture video_icon();
// A white tick.
Picture tick();
// An arrow pointing right (tinted by the image).
Picture arrow_right();
// A small padlock, on cards not owned yet.
Picture padlock();

}  // namespace shop_art
