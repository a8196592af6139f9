// The tournament screen: the daily and weekly leaderboards of kites cut (ranks 1-10
// and the player's own row), yesterday's and last week's winners with a claim button
// for the player when he is the winner, and the login line. It reads the records of
// CallingScript::Instance; Server_BTN_Enable_True shows what they allow once they are
// filled. A guest ("User_Name" is "GUEST", the stored default) sees the guest look:
// no own-rank line, no claim button, no highlighted row.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/device/wall_clock.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

class Daily_Weekly_Ranking : public eng::Behaviour {
  public:
    // Rows of a board: ranks 1-10, then the player's own row.
    static constexpr int Board_Rows = 11;
    // Index of the player's own row, and the rank id that highlights it.
    static constexpr int Own_Row = 10;
    static constexpr int Own_Row_Rank_ID = 11;
    // The winner shown before any winner was known.
    static constexpr const char* Default_Winner_Name = "Tirumok";
    // The "User_Name" of a player who never logged in.
    static constexpr const char* Guest_Name = "GUEST";

    // The leaderboard panels.
    eng::Object* Daily_Can = nullptr;
    eng::Object* Weekly_Can = nullptr;
    // Not used.
    eng::Object* Login_Can = nullptr;
    // The no-connection notice.
    eng::Object* No_Internet_Can = nullptr;
    // Not used.
    eng::Object* Login_DialogClose_BT = nullptr;
    // The try-again panel.
    eng::Object* TryAginSomeTime_Can = nullptr;
    // [0] the guest picture, [1] the player's picture.
    std::vector<eng::Object*> Login_Profile_Img;
    // The two login-required marks (shown to a guest).
    std::vector<eng::Object*> Login_Required_BTN_Obj;
    // The login line.
    eng::Text* Login_Reward_TXT = nullptr;
    // Not used.
    std::vector<std::string> Daily_PlayerName_String;
    std::vector<std::string> weekly_PlayerName_String;
    std::vector<int> Daily_Cut_Val;
    // The daily board's rows: names and kites cut, rows 0-9 ranks 1-10, row 10 the player.
    std::vector<eng::Text*> Daily_PlayerName_TXT;
    std::vector<eng::Text*> Daily_CUT_TXT;
    // The daily board's row highlights.
    std::vector<eng::Object*> Daily_User_Rank_Obj;
    // Not used.
    std::vector<int> Weekly_Cut_Val;
    // The same for the weekly board.
    std::vector<eng::Text*> Weekly_PlayerName_TXT;
    std::vector<eng::Text*> Weekly_CUT_TXT;
    std::vector<eng::Object*> Weekly_User_Rank_Obj;
    // The own-rank lines of the daily [0] and weekly [1] board, and their texts.
    std::vector<eng::Object*> Last_Rank_Obj_DailyWeekly;
    std::vector<eng::Text*> Last_Rank_TXT_DailyWeekly;
    // The winners' names.
    eng::Text* YesterDay_Winner_TXT = nullptr;
    eng::Text* LastWeek_Winner_TXT = nullptr;
    // The claim buttons: yesterday [0], last week [1].
    std::vector<eng::Object*> ClaimBT_Obj_DailyWeekly;
    // The player's highlighted row of each board, 1..11; 0 = none.
    int Daily_PlayerRANK_ID = 0;
    int Weekly_PlayerRANK_ID = 0;
    // The screen of the scene; callers test it before use.
    static Daily_Weekly_Ranking* Instance;
    // The marks of a running daily [0] and weekly [1] tournament.
    std::vector<eng::Object*> Server_Data_BTN_Obj;
    // The winner marks of yesterday [0] and last week [1].
    std::vector<eng::Object*> Server_Winner_Data_BTN_Obj;
    // Not used.
    eng::LocalDateTime curTime, startTime, endTime1;

    // The daily board button: the no-connection notice when offline, otherwise fills
    // the board and shows it, or the try-again panel when it has no winners.
    void BT_DailyTounament();
    // The weekly board button, the same for the weekly board.
    void BT_WeeklyTounament();
    // Fills the daily board from the records while the daily event runs.
    void Daily_WithLogin();
    // Fills the weekly board from the records while the weekly event runs.
    void Weekly_WithLogin();
    // Shows the marks and winners the current records allow.
    void Server_BTN_Enable_True();

    // Clears the rank ids, becomes Instance unless one is set, hides the four marks.
    void on_start() override;
    // The login line and the row highlights (or the guest look).
    void on_frame() override;
    // Stops being Instance.
    void on_destroyed() override;

  private:
    // One board's fields, so that the daily and weekly steps are written once.
    struct Board;
    Board daily_board();
    Board weekly_board();
    void Fill_Board(const Board& b);
    void Open_Board(const Board& b);
    // Yesterday's or last week's winner into its text, store key and claim button.
    void Fill_Winner(bool last_week);
    void Highlight_Row(const std::vector<eng::Object*>& marks, int rank_id);
    void Guest_Look();
};
