// The controller of the menu scene "HomeScreen". It finishes the store's start-up
// steps, opens the panel a play scene asked for, keeps the settings widgets in step
// with the store, moves between the panels, writes the mode keys the router reads,
// hands online play to the lobby, and pays the home scene's rewarded videos.
// Lives on "Main Camera" with Kite_Buy_Select and FreeCoin_Enable_Disable.
//
// Split by concern: HomeScreen.cpp (start, frame, level scroll and highlight),
// HomeScreen_navigation.cpp (panels, modes, shop tabs), HomeScreen_settings.cpp
// (sound, music, vibration, sliders, settings tabs, country), HomeScreen_rewards.cpp
// (videos, payout, rate and share, ads, sounds, quit).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/Video_Reward_Hand_Back.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/device/wall_clock.h"

namespace eng {
class Animation;
class Button;
class Image;
class Object;
class RectTransform;
class Slider;
class Text;
class Texture;
class UiParticleBurst;
}  // namespace eng

class AudioSettings;
class IND_PAK_UI;

class HomeScreen : public eng::Behaviour {
  public:
    using Picture = std::shared_ptr<const eng::Texture>;

    // The live home screen, set when it is created; callers test it before use.
    static HomeScreen* instance;

    // --- panels (UI roots) ---
    eng::Object* HomeScreen_Can = nullptr;         // the home panel
    eng::Object* KiteSelect_Can = nullptr;         // the kite and reel shop
    eng::Object* ModeSelect_Can = nullptr;         // the game-mode choice
    eng::Object* LevelSelect_Can = nullptr;        // the level choice
    eng::Object* Exit_Can = nullptr;               // quit confirmation (the back key)
    eng::Object* FirstTime_Country_Can = nullptr;  // first-run country choice
    eng::Object* RateUS_Can = nullptr;             // the rate prompt
    eng::Object* Login_EnterName_Can = nullptr;    // name entry (the lobby's)
    eng::Object* No_Internet_Can = nullptr;        // no-connection notice
    eng::Object* LostAllData_Can = nullptr;        // confirmation before a country change
    eng::Object* Login_Selection_Can = nullptr;    // social login or name entry

    // --- settings widgets ---
    eng::Image* Sound = nullptr;    // shows Sound_ON or Sound_OFF
    eng::Image* Music = nullptr;    // shows Music_ON or Music_OFF
    eng::Image* Vibrate = nullptr;  // shows Vibrate_ON or Vibrate_OFF
    Picture Sound_ON, Sound_OFF, Music_ON, Music_OFF, Vibrate_ON, Vibrate_OFF;
    // The three volume on/off buttons: music, taps, game sounds.
    eng::Image* BG_Music_BT = nullptr;
    eng::Image* Tap_Sound_BT = nullptr;
    eng::Image* GameplaySound_BT = nullptr;
    Picture Button_ON_img, Button_OFF_img;
    // Anchors of the settings dialog's two tab buttons: 1 the front place, 2 the back.
    eng::Object* Setting_Button_Obj_1 = nullptr;
    eng::Object* Setting_Button_Obj_2 = nullptr;

    // --- level select (element i is level i + 1) ---
    std::vector<eng::Button*> LVL_BTN;
    std::vector<eng::Object*> Lock_Obj;         // lock overlays
    std::vector<eng::Object*> SelectedLvl_Obj;  // highlight frames

    // --- day bookkeeping ---
    std::string Current_Day;               // today's weekday name
    std::string Accept_Day;                // the weekday of the last roll-over
    eng::Object* Highscore_Obj = nullptr;  // the home panel's best-score badge
    eng::LocalDateTime CurrentDate;        // kept with the day fields; nothing reads it

    // --- shop tabs ---
    eng::Object* KitePanel = nullptr;  // item panels, animated "Go" and "Come"
    eng::Object* ReelPanel = nullptr;
    eng::Button* KiteBtn = nullptr;  // tab buttons, animated "Increase-Btn" and "Decrease-Btn"
    eng::Button* ReelBtn = nullptr;
    // Element 0: the tab's unselected look, element 1: its selected look.
    std::vector<Picture> KiteBtn_Selected;
    std::vector<Picture> ReelBtn_Selected;

    // --- country ---
    eng::Image* Ind_Tick = nullptr;
    eng::Image* Pak_Tick = nullptr;
    std::vector<Picture> Tick_On_Off;  // element 0 unticked, 1 ticked
    // Country-themed elements; 0 and 2 are the settings dialog's two tab buttons
    // (their All_Img element 2 is the tab's highlight).
    std::vector<IND_PAK_UI*> UI_Obj;

    // --- sliders, 0..1 ---
    eng::Slider* Music_Slider = nullptr;
    eng::Slider* TapSound_Slider = nullptr;
    eng::Slider* Game_Sound_Slider = nullptr;

    // --- level panel scrolling ---
    eng::RectTransform* Level_Panel = nullptr;  // the scrolling strip of level buttons
    float lft_riht = 0;                         // target left offset
    float xx = 1;                               // kept with the scroll fields; unused
    float yy = 80;                              // kept with the scroll fields; unused
    bool isBackPressed = false;                 // kept with the scroll fields; unused
    bool isnextpress = false;                   // a scroll is running

    // --- reward feedback and the rest ---
    eng::UiParticleBurst* GetCoin_Particle = nullptr;  // coins thrown on a coin reward
    eng::Animation* Coin_TXT_Anim = nullptr;           // "+100" pop (its object has a text)
    eng::Animation* Coin_TXT_Anim_Rate_Reward = nullptr;
    eng::Object* LevelLock_Info_Notify = nullptr;  // unused
    int Setting_Dialog_ID = 1;                     // the settings tab in front
    eng::Text* RateUS_Info_TXT = nullptr;
    eng::Object* Setting_RATEUS_BT_Freecoin = nullptr;
    eng::Object* VideoTOFreeSpin_BT = nullptr;  // unused
    eng::Object* Extra_Moregame_Button = nullptr;

    // Width of the level strip past its viewport: right offset = target + this.
    static constexpr float kLevelScrollSpan = 7233;
    // Scroll target (left offset) of the level strip for level n.
    static float Level_Scroll_Target(int n);
    // The clip the two "+N" coin labels play.
    static constexpr const char* Coin_Pop_Clip = "Coin_Pop";
    // The lock dialog's message.
    static constexpr const char* Lock_Message = "COMPLETE PREVIOUS LEVEL TO UNLOCK";

    // --- operations called from other behaviours ---
    // The home scene's rewarded-video payout (the ad facade calls it on completion).
    void FB_Reward_Call();
    // Asks the ad facade to hide the banner.
    void ADS_Banner_Hide();

    // --- panel navigation ---
    void BT_HomeScreen_Play();
    void BT_ModeSelect_Back();
    void BT_LVLSelect_Back();
    void BT_LVLSelect_NEXT();
    // Level `val` chosen: stored, scrolled to, started.
    void BT_LEVEL_Select(int val);
    void BT_Lock_Level_Info_NOTIFICATION();
    void BT_Inventory_KiteReel();
    void BT_KiteSelect_Back();
    // The shop's forward button: kite tab to reel tab, reel tab to the home panel.
    void BT_Quick_Mode();
    void BT_KiteSelect_NEXT();
    // Shop tab: 0 kites, 1 reels.
    void ChangePanel(int no);

    // --- mode buttons ---
    void BT_Classic_Mode();     // quick mode
    void BT_Tournament_Mode();  // level mode: opens level select
    void BT_M_Mode_Offline();
    void BT_M_Mode_Online();
    void BT_M_Mode_PrivateRoom();
    void BT_M_Mode_FB_Login();

    // --- settings ---
    // Sound and music on, sliders, icons and volumes from the store (scene start).
    void CheckSound_Music();
    void Sound_BT();
    void Music_BT();
    void Vibrate_BT();
    void BT_Sound_Slider_Value_Set();
    void BT_Music_Slider_Value_Set();
    void BT_TapSound_Slider_Value_Set();
    void BT_Music_Button_OnOff();
    void BT_TapSound_Button_OnOff();
    void BT_GameSound_Button_OnOff();
    // Settings tab `val` to the front (0 keeps the current one).
    void BT_SET_Setting_ID_SET(int val);

    // --- country ---
    void BT_Mode1_IND();
    void BT_Mode2_PAK();
    // The first-run country panel's choice.
    void FirstTime_Mode_Value(int Val);
    // Asks before a country change: remembers `val`, opens the confirmation.
    void BT_Country_Change_ID(int val);
    // The confirmation's yes: every bit of progress reset, then the country set.
    void BT__LostAllDATA();

    // --- rewarded videos ---
    void WatchVideo_TO_FreeCoin();
    void WatchVideo_TO_FreeCoin_KiteSelect();
    void WatchVideo_TO_FreeCoin_LevelSlect();
    void WatchVideo_TO_FreeSpin();

    // --- rate and share ---
    void BT_RateUS_TO_FREECOIN_OneTime();
    void BT_ShareGame_TO_FREECOIN_OneTime();
    void BT_RateReward_Settingscreen();
    void Check_Rate_Dialog_Close_NativeADS();

    // --- ads, sounds, quit ---
    void ADS_Show_Int();
    void ADS_Banner_Show();
    void BT_ButtonSound();
    void BT_Alert_Sound();
    void Quit();

    // Scrolls the level strip to "LVL_NO".
    void Unlock_Animation();
    // Levels 1.."LVL_COMPLETED" playable, the rest locked; the best-score badge.
    void Refresh_Level_Buttons();

    // Becomes the instance; takes the home scene's video payouts.
    void on_created() override;
    // The start-up steps, in their order.
    void on_start() override;
    // The level strip's scroll and the chosen level's highlight.
    void on_frame() override;
    // Stops being the instance.
    void on_destroyed() override;

  private:
    // 2 s of scaled time, then an interstitial.
    eng::Task Wait_ADS_Show_Int();
    // 0.5 s, the tab's panel comes in, 0.5 s, the tab buttons answer again.
    eng::Task PlayAfterAsecond(eng::Object* panel);
    // Writes the mode keys and status when the row's connection need is met.
    bool Mode_Keys(bool needs_connection, int online, int mode_select);
    // Country `country` chosen: ticks, themed looks, the wheel's recount.
    void Set_Country(int country);
    void Show_Country_Ticks();
    void Reapply_Country_Look();
    void Apply_Setting_Tab_Highlight();
    // Pays a one-time reward while its marker is 0, then sets the marker.
    void Pay_One_Time_Reward(const char* marker);
    // The settings dialog's audio widgets, with the rules of the menus.
    AudioSettings audio_settings() const;
    void Level_Highlight();
    void Load_Loading();

    Video_Reward_Hand_Back::Registration reward_hand_back_;
};
