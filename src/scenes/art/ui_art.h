// Textures for the HUD drawn by our own code: soft discs, rings and arrows.
#pragma once

#include <memory>

#include "platform/render/texture.h"

namespace art {

// A filled disc with a soft edge, white (tinted by the image colour).
std::shared_ptr<const eng::Texture> disc_texture();
// A ring `thickness` (0..1 of the radius) wide.
std::shared_ptr<const eng::Texture> ring_texture(float thickness);
// A blurred blob, white (tinted by the material), solid at its centre and fading
// smoothly to nothing at its rim: a soft shadow.
std::shared_ptr<const eng::Texture> blob_texture();
// An arrow head pointing up.
std::shared_ptr<const eng::Texture> arrow_texture();

}  // namespace art
