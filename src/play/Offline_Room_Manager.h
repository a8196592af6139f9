// The controller of the AI room ("PlayArea_OfflineRoom"), where the player fights a
// computer kite that the game presents as another player: the opponent's looks (kept for a
// rematch), the two live score lines, the end score board with winner and loser, the match
// history, the rematch the made-up opponent always accepts, and emoji shown on this device.
// The game itself (clock, lives, coins) is Playarea's. The fields the computer kites and
// their spawner read (the sides where the computer kite is placed, the opponent's looks and the
// hint arrows) are those of AiRoomState.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scheduler.h"
#include "platform/core/sequence.h"
#include "play/GameOverPanel.h"
#include "state/ai_room_state.h"

namespace eng {
class Image;
class Object;
class Text;
class Texture;
}  // namespace eng

class Offline_Room_Manager : public eng::Behaviour, public AiRoomState {
  public:
    using Picture = std::shared_ptr<const eng::Texture>;

    // The scene's room controller, set when it is created.
    static Offline_Room_Manager* instance;
    // Seconds the hint arrow points at the computer kite's side.
    static constexpr double kHintSeconds = 5;
    // Seconds an emoji stays up.
    static constexpr double kEmojiSeconds = 3;
    // Seconds between refreshes of the live score lines.
    static constexpr double kScoreRefresh = 1;
    // Start of the rematch wait counter.
    static constexpr float kConfirmationStart = 10;
    // Longest name a live score line shows whole; a longer one is cut and ends in ".".
    static constexpr size_t kScoreNameChars = 14;
    // Ranges the opponent's looks are drawn from (inclusive).
    static constexpr int kKites = 15, kClothes = 4, kLines = 11;
    // Result codes of the match history.
    static constexpr int kWonOrTied = 1, kLost = 2;

    // --- the live score lines ---
    eng::Text* score = nullptr;   // the player's, in green
    eng::Text* score1 = nullptr;  // the opponent's

    // --- the rematch ---
    eng::Object* WaitingForRequest = nullptr;  // "waiting for the other player"
    float waitForConfirmation = kConfirmationStart;
    bool canWait = false;
    // The rematch is accepted when waitForConfirmation has fallen to this many seconds.
    int waitForAiPlayer = 7;

    // --- the end board ---
    eng::Object* Tie_Img = nullptr;  // optional
    GameOverPanel GameOverPanel1;    // the player
    GameOverPanel GameOverPanel2;    // the opponent
    // The five results the room started with, oldest first (0 empty, 1 won or tied, 2 lost).
    std::array<int, 5> Match_Win_Loos{};
    // The player's profile picture when a profile keeper holds one (signed-in players); the
    // scene sets it, and an empty hook or picture leaves the avatar as its component chose it.
    std::function<Picture()> Profile_Picture;

    // --- emoji ---
    eng::Image* Emoji_Obj = nullptr;  // optional
    std::vector<Picture> All_Emoji;   // by emoji number

    // Fills both board halves and decides the result.
    void ShowEndScoreBoard();
    // Winner, loser or tie on the board, and the history entry; `score1` is the player's.
    void CompareScore(int score1, int score2);
    // Puts a result code into the history and stores all five.
    void Save_Match_Result(int Val);
    // Refreshes the live score lines.
    void GetPlayerScore();
    // The rematch button: the request is pending until the made-up opponent answers.
    void WaitForConfirmation();
    // Restarts the room with the same opponent.
    void PlayAgain();
    // The button for playing against other players.
    void PlayWithOthers();
    // Points at the computer kite's side for 5 s of scaled time.
    void Show_AI_Hint_Arrow() override;
    // Shows emoji `emoji_val` for 3 s of scaled time (each call waits on its own).
    void Chat_Show_Emoji(int emoji_val);

    // `name` as a live score line shows it: 14 characters at most, a longer name cut and
    // followed by ".".
    static std::string Score_Line_Name(const std::string& name);

    void on_created() override;
    void on_start() override;
    void on_frame() override;
    void on_destroyed() override;

  private:
    void hide_arrows();
    eng::Task Wait_Hide_Hint();
    eng::Task Wait_Hide_Emoji();
    // The opponent's looks, kept from the last match for a rematch, else new ones.
    void choose_opponent_looks();

    eng::TimerId score_timer_ = 0;
};
