// Pictures of the AI room's board and chat, drawn by our own code: the winner's and the
// loser's medal on a ribbon, the winner's trophy, the tie badge, the emoji faces and the
// chat bubble of the emoji button.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/texture.h"

namespace art {

// Number of emoji faces.
inline constexpr int kEmojiCount = 6;

// A medal on its ribbon: gold with a star for the winner, silver with a kite for the loser.
std::shared_ptr<const eng::Texture> medal_texture(bool winner);
// A gold cup with a fighter kite on it.
std::shared_ptr<const eng::Texture> trophy_texture();
// Two kites with crossed lines on a round badge: the sign of a drawn match.
std::shared_ptr<const eng::Texture> tie_badge_texture();
// The emoji faces in order (smile, laugh, wink, surprise, cross, cool).
std::vector<std::shared_ptr<const eng::Texture>> emoji_textures();
// A speech bubble with a smile, white (tinted by the image colour).
std::shared_ptr<const eng::Texture> chat_bubble_texture();

}  // namespace art
