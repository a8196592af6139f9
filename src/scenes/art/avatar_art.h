// The built-in avatars: round portraits of rooftop kite flyers, drawn by our own
// code (skin tones, hair, caps, scarves; men and women). Avatar i (1-based) is
// element i - 1 of the set, as every picture set of avatars is indexed.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/texture.h"

namespace art {

// Number of built-in avatars.
inline constexpr int kAvatarCount = 8;

// Portrait of avatar `id` (1..kAvatarCount), made once and kept.
std::shared_ptr<const eng::Texture> avatar_texture(int id);
// Every avatar in order: element i is avatar i + 1.
std::vector<std::shared_ptr<const eng::Texture>> avatar_textures();

}  // namespace art
