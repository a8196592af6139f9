// The two countries' flags and the country-themed button faces, drawn by our own
// code. Country 1 is India, country 2 Pakistan.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/texture.h"

namespace art {

// The flag of India: saffron, white and green bands with the navy wheel of 24 spokes.
std::shared_ptr<const eng::Texture> india_flag_texture();
// The flag of Pakistan: a white band at the hoist, green field, white crescent and star.
std::shared_ptr<const eng::Texture> pakistan_flag_texture();
// The flag of `country` (any value other than 1 is country 2).
std::shared_ptr<const eng::Texture> flag_texture(int country);

// A themed button face in the country set's colours: element 0 country 1
// (saffron and orange with a green trim), element 1 country 2 (green with a white
// trim), element 2 the highlight (gold) a tab shows when in front. This is what an
// IND_PAK_UI's All_Img / All_Sprite takes. `width` x `height` pixels: ask for the
// aspect of the button so that its corners and trim keep their shape.
std::vector<std::shared_ptr<const eng::Texture>> country_button_textures(int width = 512,
                                                                         int height = 160);

}  // namespace art
