// The play-scene controller. Its game flags are process-wide: every behaviour of a
// play scene polls them each frame or step (there is no change notification).
//
// One controller serves every kind of game, told apart by the stored mode keys:
// level mode (a clock from the level table, 1 to 3 lives, an objective dialog),
// quick mode (no clock, one life), the AI room (120 s that run through a pause,
// 100 lives) and the online room (its clock lives elsewhere). It runs the clock,
// the lives, the per-frame triggers of the end sequences, pause and resume, the
// audio settings, the navigation buttons, and the end sequences themselves.
//
// The class is split by concern: Playarea.cpp (game start, per-frame triggers,
// navigation), playarea_clock.cpp (clock, lives, the re-flying countdown, pause),
// playarea_audio.cpp (audio settings, toggles, sliders), playarea_results.cpp
// (level target, level complete, game over, coins, revival) and
// playarea_share.cpp (the result screenshot and its share).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "play/play_ads.h"
#include "state/play_flags.h"

class AudioSettings;

namespace eng {
class Button;
class Image;
class Object;
class Slider;
class Text;
class Texture;
}  // namespace eng

class Playarea : public eng::Behaviour, public PlayFlags {
  public:
    using Picture = std::shared_ptr<const eng::Texture>;

    // The game flags and clock are those of PlayFlags, process-wide.
    // The live play-scene controller, set when it is created.
    static Playarea* Instance;

    // --- constants ---
    // Clock of quick mode and of levels outside the table; quick mode never counts it down.
    static constexpr float kDefaultClock = 130;
    // Clock and lives of the AI room.
    static constexpr float kRoomClock = 120;
    static constexpr int kRoomLives = 100;
    // Seconds of the re-flying countdown after a lost kite with lives left.
    static constexpr int kRespawnSeconds = 4;
    // Coins paid per kite cut.
    static constexpr int kCoinsPerCut = 10;

    // --- state ---
    // The clock split for display.
    float minutes = 0, seconds = 0;
    // Kites (lives) left in this game.
    int LVL_MODE_KITE_LIFE = 1;
    // Seconds left in the re-flying countdown.
    int Respan_Delay_TIME = 0;
    // Cuts of this game already paid into "TOTAL_COIN", so that a game over after a
    // revival pays only the cuts made since.
    int Paid_Kite_Cutting = 0;
    // File name of the last screenshot.
    std::string defaultSSName;
    // A share is being prepared.
    bool isProcessing = false;

    // --- canvases (set up by the scene; optional ones may stay null) ---
    eng::Object* Pause_Can = nullptr;                 // the pause menu
    eng::Object* Info_Can = nullptr;                  // the level objective dialog
    eng::Object* Playarea_Can = nullptr;              // the play HUD
    eng::Object* LVL_Complete_Can = nullptr;          // the level-complete panel
    eng::Object* LVL_Failed_Can_QuickMode = nullptr;  // the result panel of every game over
    eng::Object* RateUS_Can = nullptr;                // the rating prompt
    eng::Object* Reward_Collect_Can = nullptr;        // the level reward panel
    eng::Object* Control_POS_Change_Can = nullptr;    // the control layout editor (optional)
    eng::Object* Joystic_Can = nullptr;               // the touch controls

    // --- HUD and objective dialog elements ---
    eng::Text* Timer_TXT = nullptr;
    eng::Object* Tutorial_Obj = nullptr;  // the how-to-fly card; a level's clock waits under it
    eng::Object* Timer_Obj_For_LVL = nullptr;  // level HUD groups (optional in quick mode)
    eng::Object* KiteLife_Obj_For_LVL = nullptr;
    eng::Object* Level_NO_For_LVL = nullptr;
    eng::Text* Kite_Life_TXT = nullptr;
    // One icon per possible life, on the HUD and in the objective dialog (same length).
    std::vector<eng::Image*> KiteLife;
    std::vector<eng::Image*> KiteLife_Info_Dialog;
    Picture KiteLife_ON, KiteLife_Off;
    // Scenery variants; one is switched on at random.
    std::vector<eng::Object*> QuickMode_LVL_Obj;

    // --- audio controls ---
    eng::Image* Sound = nullptr;  // icons, optional
    eng::Image* Music = nullptr;
    eng::Image* Vibrate = nullptr;
    Picture Sound_ON, Sound_OFF, Music_ON, Music_OFF, Vibrate_ON, Vibrate_OFF;
    eng::Slider* Music_Slider = nullptr;
    eng::Slider* TapSound_Slider = nullptr;
    eng::Slider* Game_Sound_Slider = nullptr;
    eng::Image* BG_Music_BT = nullptr;  // the sliders' on/off icons
    eng::Image* Tap_Sound_BT = nullptr;
    eng::Image* GameplaySound_BT = nullptr;
    Picture Button_ON_img, Button_OFF_img;

    // --- re-flying dialog (optional) ---
    eng::Object* Respawning_Wait_Dialog = nullptr;
    eng::Text* Respawning_info_TXT = nullptr;

    // --- end screens ---
    eng::Object* Gameover_Camera_Obj = nullptr;  // the result camera (OrbitAroundCamera)
    eng::Button* LVL_Fail_WatchVideo_BT = nullptr;
    eng::Image* sceenShotImage = nullptr;  // the screenshot preview
    eng::Object* Home_Button = nullptr;
    eng::Object* PlayAgain_Button = nullptr;
    eng::Object* PlayWithOther_Button = nullptr;
    eng::Object* ScorePart1 = nullptr;  // halves of the AI room's result board
    eng::Object* ScorePart2 = nullptr;

    // --- buttons of the HUD and dialogs ---
    // Opens the pause menu.
    void BT_Pause();
    // Closes the pause menu.
    void BT_Resume();
    // Closes the level objective dialog; the level clock starts.
    void BT_Info_Dialog_OK();
    // Plays the same game again through the router.
    void BT_Restart();
    // Goes home through the router, recording the high scores of an unfinished game.
    void BT_Home();
    // Home, opening its level select.
    void BT_Home_LevelSelect_Screen();
    // Asks the home scene to open its mode select / its player search (no scene change).
    void BT_Home_ModeSelect();
    void BT_Home_PlayerSearching();
    // The next level, the rating prompt when it is due, or home after the last level.
    void BT_Next();
    // Click sound, then quit the application.
    void Quit();
    // Sound effects, music and vibration on/off.
    void Sound_BT();
    void Music_BT();
    void Vibrate_BT();
    // Apply a slider's value.
    void BT_Sound_Slider_Value_Set();
    void BT_Music_Slider_Value_Set();
    void BT_TapSound_Slider_Value_Set();
    // Flip a slider between 0 and 1 and apply it.
    void BT_GameSound_Button_OnOff();
    void BT_Music_Button_OnOff();
    void BT_TapSound_Button_OnOff();
    // The click and purchase sounds.
    void BT_ButtonSound();
    void Reward_Collect_Sound();
    // Shows the banner ad.
    void ADS_Banner_Show();
    // Opens the control layout editor.
    void Change_Control_Position();
    // Hides the platform's native progress dialog.
    void HideProgressDialog();
    // Applies the stored audio settings to the icons, sliders and sound manager.
    void CheckSound_Music();

    // --- results ---
    // Asks for a rewarded video that, watched to the end, flies the kite again.
    void BT_WatchVideo_To_Life();
    // The revival, called by the ad layer when a rewarded video has paid.
    void Video_Done_To_Life_Increase();
    // Takes a new result screenshot (old ones are deleted).
    void ScreenShot();
    // Shares the last screenshot.
    void ShareScreenShot();
    // Puts the kite back in the air after a lost life (the countdown's end).
    void KiteLife_Increase();

    // --- timed sequences ---
    // After 0.1 s: the level's clock, target and lives from the level table.
    eng::Task Delay_LVL_Target_Set();
    // The re-flying countdown: 4, 3, 2, 1, then the kite flies again.
    eng::Task WaitFor_Life();
    // Level complete: sound, coins, unlock, reward panel, ads, menu music.
    eng::Task LVL_Complete();
    // Game over: result camera, sound, scores and coins, result panel, ads, menu music.
    eng::Task GameOver();
    // The screenshot's capture, load and preview.
    eng::Task GetPhoto(std::string name);
    // Builds and sends the share.
    eng::Task Share_Sequence();
    // Deletes every earlier screenshot.
    void DeleteOldScreenShot();

    // The clock text for `t` seconds: two-digit minutes and seconds, fractions dropped.
    static std::string Clock_Text(float t);
    // The share text sent with the screenshot.
    static std::string Share_Text();
    // Adds the coins of this game's cuts not yet paid; returns what it paid.
    int Pay_Game_Coins();

    void on_created() override;
    void on_start() override;
    void on_frame() override;
    void on_destroyed() override;

  private:
    // Which kind of game the stored keys describe.
    bool level_mode() const;
    bool ai_room() const;
    bool quick_mode() const;
    bool online_room() const;
    void show(eng::Object* o, bool on);
    void run_clock();
    void show_lives();
    void run_triggers();
    // The countdown's or revival's end gives up its block of CHK_ALERT_OPEN; under
    // an open pause menu the menu keeps it until resume.
    void release_alert();
    // The pause menu's audio widgets, with the rules of a play scene.
    AudioSettings audio_settings() const;
    // Silences the menu and play-area music under an end sequence's jingle.
    static void Silence_Music_For_Result();

    // The game-over sequence running now (0: none); a revival ends it.
    eng::SequenceId game_over_seq_ = 0;
    // CHK_ALERT_OPEN as it was when the pause menu opened; a sequence that ends
    // under the menu clears it (release_alert).
    int alert_before_pause_ = 0;
    // The pause menu is open (between BT_Pause and BT_Resume).
    bool paused_ = false;
    // A watched rewarded video pays this scene's revival while the scene lives.
    play_ads::Revival revival_;
};
