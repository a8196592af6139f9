// A computer kite. It flies on its own line from its flyer's hand, driven by two
// alternating timed sequences that let line out, pull it in and rest for random
// whole seconds; every physics step moves it directly in its own axes (+y its
// heading, +z away from its flyer). Its line carries a trigger box: the player's
// kite entering it starts a fight (kite_cut_detection). A cut kite falls away and
// is replaced through the Kite_Spawner that made it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/sequence.h"
#include "state/flight_values.h"

namespace eng {
class Object;
class LineRenderer;
}  // namespace eng
class Kite_Spawner;

class AI_FlyingKite : public eng::Behaviour, public AiKiteLimits {
  public:
    // The line limit of the computer kites is AiKiteLimits::distance_Limit.

    // --- constants of the model ---
    // A resting kite holds still from this line length on.
    static constexpr float kRestLineLimit = 70;
    // Pulling stops at this line length.
    static constexpr float kShortestLine = 6;
    // A kite whose world z passes this is out of sight and replaced.
    static constexpr float kOutOfSightZ = 500;
    // Spin per physics step, degrees about the own z axis.
    static constexpr float kTurnPerStep = 6;
    // A cut kite drifts away at this many times its let-out speed.
    static constexpr float kFallSpeed = 3;
    // Width of the drawn line, scene units.
    static constexpr float kLineWidth = 0.07f;
    // Side of the line's square collision box, scene units.
    static constexpr float kLineBoxSide = 0.1f;
    // A pulled kite this close to world height 0 is levelled.
    static constexpr float kLevelBand = 1;
    // The line colour when no colour of the table applies.
    static constexpr eng::Color kStartColour{1, 0, 0, 1};
    // Seconds after its cut at which a kite of the AI room is replaced.
    static constexpr double kRoomRespawnDelay = 4;

    // --- fields, in declaration order ---
    // Start (the flyer's hand; carries the line's box) and end (at the kite) of the line.
    eng::Object* LinePoint1 = nullptr;
    eng::Object* LinePoint2 = nullptr;
    // The drawn line, created at start.
    eng::LineRenderer* line = nullptr;
    // This line's length, recomputed every physics step.
    float distance = 0;
    // Last recorded position; the kite is held here at rest from a line of 70 on.
    eng::Vec3 tempPosition;
    // Letting out / pulling, set by the behaviour sequences.
    bool Bool_Dhil = false, Bool_Khech = false;
    // Speeds of letting out and pulling (8 or 9 each, drawn at start).
    float Val_Dhil = 8, Val_Khech = 8;
    // Spin direction: +6 (left) or -6 (right) degrees every physics step.
    bool LFT_Thumka = false, RIT_Thumka = false;
    // The kite has been cut (set by the fight).
    bool KiteCut = false;
    // The flyer character holding this kite, chosen at start among ALL_Character_Obj.
    eng::Object* AI_Character = nullptr;
    std::vector<eng::Object*> ALL_Character_Obj;
    // Which animation the flyer plays when the kite is cut: 0 dancing, 1 standing.
    int CH_ID = 0;
    // The spawner that made this kite; asked for the replacement.
    Kite_Spawner* Re_Generate_POS = nullptr;
    // 1 while this kite is in a fight with the player (set and cleared by the fight).
    int AI_Patch = 0;
    // Fighting strength compared with the player's tap strength.
    float AI_DhilKhech_Speed = 10;
    // The replacement in the AI room has not been scheduled yet.
    bool AI_Respawn = true;
    // This kite belongs to the AI room: its pulls are tilted.
    bool Offline_Room_AI = false;
    // The spool in the flyer's hand.
    eng::Object* AI_Firki_Obj = nullptr;

    AI_FlyingKite();
    ~AI_FlyingKite() override;

    // --- operations ---
    // Colours the line: a random index 1..11, or the AI room's line index.
    void Check_Selected_Item();
    // The two alternating behaviour sequences.
    eng::Task Delay_AI_Dhil_Khech();
    eng::Task Delay_AI_Dhil_Khech_2();
    // The timed replacement of a cut kite in the AI room.
    eng::Task Delay_AI_Respan_Offline_Room();
    // Button hooks; the sequences set the same flags directly.
    void BT_Dhil_Down() { Bool_Dhil = true; }
    void BT_Dhil_UP() { Bool_Dhil = false; }
    void BT_Khech_Down() { Bool_Khech = true; }
    void BT_Khech_UP() { Bool_Khech = false; }
    void BT_LeftThumka();
    void BT_RightThumka();
    void BT_Sthir();
    void Reset_Kite();

    // The line colour of index 1..11; false (start colour kept) for any other index.
    static bool Line_Colour(int index, eng::Color* out);
    // Every computer kite that exists now, in creation order.
    static const std::vector<AI_FlyingKite*>& Live();

    void on_start() override;
    void on_step() override;

  private:
    void stop_body();
    void spin_right();
    void clear_spin();
    void set_rotation(eng::Vec3 euler);
    void collapse_line();
    void play_character(std::string_view clip);
    // The whole kite instance (the kite's parent), or the kite itself without one.
    eng::Object& instance_root();
    void step_cut(float dt);
    void step_flying(float dt);
    eng::Task Let_Out_And_Level();
};
