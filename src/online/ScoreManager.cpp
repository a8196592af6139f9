/*
 * Fills one player's score line and shows that player's emoji for a limited time. Initalize sets
 * the text, color, flag and emoji button; later the two Chat_Show functions filter by whether the
 * player is local and pass to show_emoji, which starts the hiding sequence. Sending goes out
 * through Player_Spawner and does nothing when there is no instance.
 */
#include "online/ScoreManager.h"

#include "online/Player_Spawner.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

std::string ScoreManager::Line_Text(const std::string& nickname, int score) {
    std::string name = nickname;
    // Length and cut both count characters, not bytes, so a multi-byte letter is not split. A name
    // of 14 stays whole; one of 15 becomes its first 14 and a ".".
    if (eng::utf8_length(name) > kNameLength) name = eng::utf8_prefix(name, kNameLength) + ".";
    return name + " : " + std::to_string(score);
}

void ScoreManager::Initalize(const eng::NetPlayer& player, int flagS, int scoreS) {
    Player = player;
    myScore = scoreS;
    if (Scoretext) {
        Scoretext->set_text(Line_Text(player.nickname, scoreS));
        Scoretext->color = player.is_local ? eng::Color{0, 1, 0, 1} : eng::Color{1, 1, 1, 1};
    }
    // Only the player himself sends his emoji.
    if (Chat_BT) Chat_BT->object().set_active(player.is_local);
    // flagS counts from 1: 1 takes flagImages[0] and 2 takes flagImages[1]. Other values, or a
    // list too short, leave the flag as it was.
    if (flag && (flagS == 1 || flagS == 2) && static_cast<int>(flagImages.size()) >= flagS)
        flag->texture = flagImages[static_cast<size_t>(flagS - 1)];
}

void ScoreManager::BT_Send_Emoji() {
    Selected_Emoji_Send(1);
}

void ScoreManager::Selected_Emoji_Send(int val) {
    if (Player_Spawner* m = Player_Spawner::instance) m->WaitFor_SendEmoji(val);
}

void ScoreManager::Chat_Show_Emoji(const eng::NetPlayer& player, int emoji_val) {
    if (player.is_local) show_emoji(emoji_val);
}

void ScoreManager::Chat_Show_Emoji_OtherPlayer(const eng::NetPlayer& player, int emoji_val) {
    if (!player.is_local) show_emoji(emoji_val);
}

void ScoreManager::show_emoji(int val) {
    if (!Emoji_Obj) return;
    Emoji_Obj->set_active(true);
    if (auto* img = Emoji_Obj->get<eng::Image>())
        if (val >= 0 && val < static_cast<int>(All_Emoji.size()))
            img->texture = All_Emoji[static_cast<size_t>(val)];
    eng::start_sequence(*this, Wait_Hide_Emoji());
}

eng::Task ScoreManager::Wait_Hide_Emoji() {
    co_await eng::wait(kEmojiSeconds);
    if (Emoji_Obj) Emoji_Obj->set_active(false);
}
