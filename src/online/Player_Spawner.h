// The online match's controller in "PlayArea_IND_Online": spawns the local player's networked
// kite at a launch point, keeps the room's live score board and the emoji board, shows the
// waiting and other-player-left overlays, fills the two end panels and decides win, loss or
// tie, keeps the five-result history and runs the rematch handshake that reloads the room. It
// sits on the match's networked object with the match clock (CountdownTimer).
//
// Split by concern: Player_Spawner.cpp (creation, spawning, the frame, the boards, emoji),
// player_spawner_end.cpp (leave notice, end panels, result, history) and
// player_spawner_rematch.cpp (the rematch handshake, pause and resume).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/net/net_player.h"
#include "state/online_match_state.h"

namespace eng {
class Button;
class Image;
class Object;
class Text;
class Texture;
}  // namespace eng
class ScoreManager;
class CountdownTimer;

class Player_Spawner : public eng::Behaviour, public MatchState {
  public:
    using Picture = std::shared_ptr<const eng::Texture>;

    // One end-of-match panel: 1 the local player, 2 the opponent.
    struct GameOverPanel {
        eng::Image* flagImage = nullptr;
        eng::Text* cutKite = nullptr;
        eng::Image* cutKiteBg = nullptr;
        eng::Text* coinEarned = nullptr;
        eng::Image* coinEarnedBg = nullptr;
        eng::Text* playerName = nullptr;
        eng::Image* Selected_Avtar_IMG = nullptr;
        eng::Image* medal = nullptr;
        eng::Text* status = nullptr;
        eng::Object* Winner_Img = nullptr;
        // The glow behind the medal and flag of a panel that shines.
        eng::Object* shine = nullptr;
    };

    // Coins shown per kite cut.
    static constexpr int kCoinsPerCut = 10;
    // Seconds the hint arrows stay up.
    static constexpr double kHintSeconds = 5;

    // The live match controller.
    static Player_Spawner* instance;

    // --- scene references and settings ---
    // `Player_POS` (the launch points) is MatchState's.
    std::string player_Prefeb;           // the networked player template's name
    eng::Object* mainPlayer = nullptr;   // the local player's object, spawned as master
    eng::Object* EnemyPlayer = nullptr;  // ... spawned as the other player
    bool isSpawn = false;
    // Score board and emoji board: entry templates and their containers.
    std::string scorePref, EmojiPref;
    eng::Object* scoreContent = nullptr;
    eng::Object* EmojiContent = nullptr;
    std::vector<ScoreManager*> allPlayerScore, allPlayerEmoji;
    std::vector<std::pair<ScoreManager*, int>> tmpScore;
    // Overlays and panels.
    eng::Object* waitBg = nullptr;
    eng::Object* LeavingBg = nullptr;
    eng::Text* leavingTxt = nullptr;
    eng::Object* messagePopUp = nullptr;
    eng::Text* requestPopUptxt = nullptr;
    eng::Object* requestDenied = nullptr;
    eng::Text* requestDeniedTxt = nullptr;
    eng::Object* WaitingForRequest = nullptr;
    eng::Button* againPlayBt = nullptr;
    eng::Object* Tie_Img = nullptr;
    std::array<eng::Object*, 2> AI_Hint_Arrow{};
    // The clock on this object, and its text.
    CountdownTimer* Timer = nullptr;
    // State.
    bool otherPlayerIsLeave = false;
    bool canWait = false;
    bool canStartWaitTime = false;
    float confirmWaitTime = 10;
    float waitForConfirmation = 10;
    GameOverPanel GameOverPanel1, GameOverPanel2;
    // Pictures: flags and panel backgrounds by country (index country - 1), avatars (id - 1),
    // medals (0 gold, 1 silver).
    std::vector<Picture> Flag_Images, Panel_Backgrounds, All_Avtar_Image, Medal_Images;
    std::array<int, 5> Match_Win_Loos{};
    // The play-scene halves of the result board.
    eng::Object* ScorePart1 = nullptr;
    eng::Object* ScorePart2 = nullptr;

    // --- buttons ---
    // Play again: asks the other player for a rematch.
    void WaitForConfirmation();
    // The answer to the other player's rematch question.
    void getConfirmationFromPlayer(bool accepted);

    // --- emoji ---
    // Sends emoji `val` and shows it over the local player's line.
    void WaitFor_SendEmoji(int val);
    // The other player's connection dropped (true) and the room keeps his place, or he is
    // back (false): the match waits for him as for "PauseGame" and "ResumeGame".
    void Other_Player_Waiting(bool waiting);
    // The other player's emoji, over his line.
    void SendEmoji_Other(int val);

    // Fills the two end panels and decides the result.
    void ShowEndScoreBoard();

    // --- MatchState ---
    std::vector<eng::Object*> all_player() const override;
    void Show_AI_Hint_Arrow(int val) override;
    void Leave_Match() override;
    void SetScore(const eng::NetPlayer& player, int score) override;
    void SetCounty(const eng::NetPlayer& player, int country) override;
    void SetPosition(const eng::NetPlayer& player, int position) override;
    int GetPosition(const eng::NetPlayer& player) const override;

    // The result code of a match for the local player: 1 won or tied, 2 lost.
    static int Result_Code(int local_cuts, int opponent_cuts);
    // Where each board entry goes: the players' scores in ascending order (entry creation
    // order), the pairs kept in descending order.
    static std::vector<int> Ascending_Order(const std::vector<int>& scores);

    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;
    void on_frame() override;
    void on_destroyed() override;
    void on_app_paused() override;
    void on_app_resumed() override;

  private:
    void register_calls();
    void spawn_local_player();
    void getPlayer();
    void GetPlayerScore();
    void build_emoji_board();
    void on_game_over();
    void fill_panel(GameOverPanel& panel, int country, int score, const std::string& name,
                    int avatar);
    void show_result(int s1, int s2);
    void save_result(int result);
    void run_answer_timer(float dt);
    void WantToPlayAgain(std::string nickname);
    void WaitingTimeConfirmation(float wait);
    void SendBackConfirmation(std::string nickname, bool accepted);
    void RestartGameON();
    void LoadMyScene(std::string scene);
    void PauseGame();
    void ResumeGame();
    void show_denied(const std::string& name);
    void send_call(const char* method, std::vector<eng::RpcArg> args = {});
    eng::Task Leave_Sequence();
    eng::Task Hide_Hint_Arrows();
    eng::Task Give_Up_Waiting();
    eng::Task Pause_Queue_Next_Frame();

    std::vector<int> player_views_;
    eng::SequenceId score_timer_ = 0;
    eng::SequenceId hint_ = 0;
    int game_over_listener_ = 0;
    bool emoji_board_built_ = false;
    bool result_saved_ = false;
};
