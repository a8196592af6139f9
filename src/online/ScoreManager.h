// One line of the online match's score board (flag, name, kites cut) or of its emoji board:
// the line of one room player, over which that player's emoji pops up for three seconds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/net/net_player.h"

namespace eng {
class Button;
class Image;
class Object;
class Text;
class Texture;
}  // namespace eng

class ScoreManager : public eng::Behaviour {
  public:
    using Picture = std::shared_ptr<const eng::Texture>;

    // Seconds an emoji stays up.
    static constexpr double kEmojiSeconds = 3;
    // Characters of a nickname shown before it is cut.
    static constexpr int kNameLength = 14;

    eng::Image* flag = nullptr;
    eng::Text* Scoretext = nullptr;
    // 0 India, 1 Pakistan.
    std::vector<Picture> flagImages;
    int myScore = 0;
    eng::Button* Chat_BT = nullptr;
    eng::Object* Emoji_Obj = nullptr;
    std::vector<Picture> All_Emoji;
    // The room player of this line.
    eng::NetPlayer Player;

    void Initalize(const eng::NetPlayer& player, int flagS, int scoreS);
    // Sends emoji 1 through the match controller.
    void BT_Send_Emoji();
    // Sends emoji `val` through the match controller.
    void Selected_Emoji_Send(int val);
    // Shows emoji `emoji_val` here when `player` is the local player.
    void Chat_Show_Emoji(const eng::NetPlayer& player, int emoji_val);
    // Shows it when `player` is not the local player.
    void Chat_Show_Emoji_OtherPlayer(const eng::NetPlayer& player, int emoji_val);

    // The line's text: the nickname (cut to 14 characters and "." when longer), " : ", score.
    static std::string Line_Text(const std::string& nickname, int score);

  private:
    void show_emoji(int val);
    eng::Task Wait_Hide_Emoji();
};
