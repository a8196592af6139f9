// The chat button in the play HUD's left column and its emoji picker, as the AI room and
// the online match both show them; the picker's choice goes to the room there is.
#pragma once

#include <memory>
#include <vector>

namespace eng {
class Texture;
}  // namespace eng

struct PlayBuild;
class Emoji_Dialog_Manage;

// Height of the chat button on the HUD (from the top edge), under the rooms' score boards.
inline constexpr float kEmojiChatY = -540;

Emoji_Dialog_Manage& build_emoji_chat(
    PlayBuild& b, const std::vector<std::shared_ptr<const eng::Texture>>& faces);
