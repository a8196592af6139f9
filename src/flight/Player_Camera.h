// The player's camera in every play scene. It owns the player's kite line (drawn,
// measured, given a thin trigger box along its length where other kites start a
// fight, coloured by the reel), keeps itself turned to the kite and the kite turned
// away from it, runs the flight HUD and turns vertical swipes into taps.
#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/sequence.h"
#include "platform/net/net_player.h"
#include "state/kite_stats.h"

namespace eng {
class Object;
class LineRenderer;
class Text;
class Image;
}  // namespace eng

class Player_Camera : public eng::Behaviour, public KiteStats {
  public:
    // The kite statistics are those of KiteStats, process-wide.
    // The live player camera.
    static Player_Camera* instance;

    // Swipes of more than this many canvas units up or down count as a tap.
    static constexpr float kSwipeThreshold = 30;
    // The line colour when no reel colour applies.
    static constexpr eng::Color kStartColour{0, 0, 1, 1};
    // Side of the line's square collision box, scene units.
    static constexpr float kLineBoxSide = 0.07f;

    // --- scene references ---
    eng::Object* LinePoint1 = nullptr;  // the flyer's hand; carries the line's box
    eng::Object* LinePoint2 = nullptr;  // at the kite
    eng::Object* LookObj = nullptr;     // the player's kite
    eng::LineRenderer* line = nullptr;  // created at start
    eng::Vec3 startPos, endPos;
    eng::Text* Distance_TXT = nullptr;
    eng::Text* SwipeUP_Speed_TXT = nullptr;
    eng::Text* SwipeDown_Speed_TXT = nullptr;
    eng::Text* Total_Cut_Value_TXT = nullptr;
    eng::Object* Firki_Obj = nullptr;
    eng::Object* HealthBar_Obj = nullptr;
    eng::Image* HealthFillBar = nullptr;
    eng::Object* SparkParticle = nullptr;
    eng::Object* joystick = nullptr;               // the joystick indicator; its z rotation steers
    eng::Object* M_Joystic = nullptr;              // the movable joystick control
    std::array<eng::Object*, 3> Kite_Speed_Obj{};  // Dhil, Khech, rest indicators
    eng::Object* Respawning_Wait_Dialog = nullptr;
    eng::Text* Respawning_info_TXT = nullptr;
    int Respan_Delay_TIME = 0;
    eng::Vec2 fp;                  // where the current touch began
    eng::SequenceId respawn_ = 0;  // the running countdown, one at a time
    bool swipe_UP = false;         // the current touch may still count as a swipe

    // --- operations ---
    void BT_DHIL_Button();
    void BT_KHECH_Button();
    void BT_RESET_Button();
    void EVE_Rotate_Left();
    void EVE_Rotate_Right();
    void EVE_Rotate_Left_STOP();
    void EVE_Rotate_Right_STOP();
    // Reloads the play scene.
    void BT_Restart();
    // Next kite / reel (wrapping), then reload.
    void BT_Kite_Inc();
    void BT_Reel_Inc();
    // Colours the line by the selected reel (by the level number in level mode).
    void Check_Selected_Item();

    // Online: the countdown after which the cut local kite flies again.
    void Delay_PlayerRepan();
    // Online: new launch slots after a respawn; `val`: both players' kites were down.
    void changePositionLocalPlayer(const eng::NetPlayer& playerL, const eng::NetPlayer& playerO,
                                   eng::Object* rootLocalObj, eng::Object* otherPlayerObject,
                                   bool val);

    // The new slot after a respawn of the local kite alone, from the current slots of the
    // local player `l` and the other `o` and a draw `r` of 0..6: the slot neither holds,
    // except when r is 3 (the slot is kept); and the arrow shown here and the direction sent.
    struct Slot_Choice {
        int slot = 0;
        int arrow_here = 0;
        int direction_sent = 0;
        bool known = false;  // one of the six pairs of different slots 0..2
    };
    static Slot_Choice Choose_Launch_Slot(int l, int o, int r);

    // The line colour for a reel number and country; false when none applies.
    static bool Reel_Colour(int reel, int country, eng::Color* out);
    // The distance text for a line length while the kite flies (metres = units x 5, capped).
    static std::string Distance_Text(float distance);

    void on_created() override;
    void on_start() override;
    void on_frame() override;
    void on_destroyed() override;

  private:
    eng::Task Respawn_Countdown();
    void handle_swipes();
    void collapse_line();
    bool kite_flying() const;
};
