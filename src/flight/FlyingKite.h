// The player's kite. Every physics step it moves itself directly (no forces) in its
// own axes from two tap-driven strengths: letting line out ("Dhil") and pulling it in
// ("Khech"). Own +y is the heading in the sky plane, own +z points away from the
// player (the camera keeps it so), so forward lengthens the line.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/sequence.h"
#include "platform/net/net_player.h"
#include "platform/net/net_types.h"
#include "platform/net/rpc_arg.h"
#include "state/flight_values.h"

namespace eng {
class Object;
class NetworkView;
class RigidBody;
}  // namespace eng

class FlyingKite : public eng::Behaviour, public FlightValues {
  public:
    // The flight strengths are those of FlightValues, shared by every kite of the process.

    // --- constants of the model ---
    static constexpr float kClimbWhileDhil = 0.05f, kClimbWhileDhilOnline = 0.1f;
    static constexpr float kClimbAtRest = 0.2f, kClimbAtRestOnline = 0.27f;
    static constexpr float kFallSpeed = 3.0f;
    static constexpr float kTurnPerStep = 6.0f;
    static constexpr float kTapStep = 1.5f;
    static constexpr float kDecayDelay = 0.5f;
    static constexpr float kShortestLine = 6.0f;
    static constexpr float kRestDriftLimit = 19.9f;

    // --- per-kite fields, in declaration order ---
    // Last position recorded by the flight model; the kite hangs here when it stops drifting out.
    eng::Vec3 tempPosition;
    // Dhil / Khech last received from this kite's owner over the network.
    float onDhil = 0, onKhech = 0;
    // Copies of Val_Dhil / Val_Khech taken every frame by the locally controlled kite.
    float Main_onDhil = 0, Main_onKhech = 0;
    // Latches of the four fixed-direction handlers.
    bool LFT_Thumka = false, RIT_Thumka = false, Up_Thumka = false, Down_Thumka = false;
    // A joystick jerk is in progress.
    bool Thumka = false;
    // Turned back at the edge of the play space: joystick steering is suspended.
    bool limit = false;
    // This kite's own patch flag (online cut resolution and kite messages).
    int IS_KITE_PATCH = 0;
    // Game time of the last tap or jerk.
    float reset_TIME = 0;
    // Rest value of both strengths.
    float MIN_Limit_Dhil_Khech = 10;
    // A tap only raises a strength below this (70 in online rooms).
    float MAX_Limit_Dhil_Khech = 30;
    // Share of the strength used for movement along the line.
    float Dhil_Khech_Divide = 0.4f;
    // The kite's identity in the room service; none outside online rooms.
    eng::NetworkView* view = nullptr;
    // The kite's cloth, tail and the flyer holding its line.
    eng::Object* textureObj = nullptr;
    eng::Object* tail = nullptr;
    eng::Object* CAM = nullptr;
    // Online: this kite has been cut and is falling.
    bool isDeath = false;
    // The first Dhil / Khech tap of the current patch has been taken.
    bool IS_Patch_Start_Dhil = false, IS_Patch_Start_Khech = false;
    // Online: this kite's strength during a patch.
    float Health = 100;
    // Country kite set read at start (1 India, 2 Pakistan).
    int country = 1;
    // A cut adds to the match score at most once per 2 s.
    bool oneTimeScoreAdd = true;
    // The player owning `view` (online rooms).
    eng::NetPlayer owner;

    // --- control handlers ---
    void BT_TAP_Dhil();
    void BT_TAP_Khech();
    // Steers to heading `degree` and starts a jerk.
    void Apply_Thumka(float degree);
    void BT_LeftThumka();
    void BT_RightThumka();
    void BT_Up_Thumka();
    void BT_Down_Thumka();
    void BT_Sthir();
    // Press and release hooks for button bindings; they do nothing.
    void BT_Dhil_Down() {}
    void BT_Dhil_UP() {}
    void BT_Khech_Down() {}
    void BT_Khech_UP() {}

    // --- lifecycle ---
    // Puts the kite back at its launch point.
    void Reset_Kite();
    // Keeps the kite inside the play space.
    void Set_Limit();
    // Online: publishes a cut count as the owner's match "score"; guards the next 2 s.
    void CutScoreAdd(int score);

    // --- kite messages of an online room: senders (through `view`) ---
    // The patch flag of this kite on every client, kept for later joiners.
    void sendPatchData(int patch);
    // Every client vibrates (one step of a patch).
    void DoVibrate();
    // This kite's patch health on every client.
    void PassHealth(float health);
    // The winner's health back to full on the other clients.
    void ResetHealthAfterPathc(float health);
    // The loser's client starts its respawn countdown.
    void SendDeathData();
    // This kite falls on the other clients.
    void myPlayerisDead(float health);
    // The winner's client counts the cut.
    void ScoreUpdate();
    // The other clients move this kite's player to its new launch slot.
    void ChangePosition();
    // The other client shows its hint arrow with `value`.
    void SendDirection(int value);

    // --- kite messages: receivers (run on this client's copy of the kite) ---
    void SendMyCurrentKite(int currentKnife, int viewId, int currentMode, int rnd_tail, int reel);
    void SendKhech_Dhil_Data(float val, std::string key);
    void PatchData(const eng::RpcInfo& info, int pathch);
    void VibrateDevice();
    void SendCurrentHealth(float health);
    void ResetMyHealth(float health);
    void DeathPlayer(eng::NetPlayer play);
    void SendDeadData(int viewId, float health);
    void UpdateScore();
    void ResetDoori();
    void ChangeCurrentPosition();
    void EnemyPositionDirection(int value);

    // The owner of this kite: the view's owner as the room knows him now.
    eng::NetPlayer Owner() const;
    // The view id of this kite (0 outside online rooms).
    int View_Id() const;

    // Local control: offline, or the network view's controller is the local player.
    bool Is_Locally_Controlled() const;

    void on_created() override;
    void on_start() override;
    void on_frame() override;
    void on_step() override;
    void on_collision_enter(const eng::Collision& c) override;

  private:
    bool online_room() const;
    float now() const;
    void stop_body();
    void decay_dhil();
    void decay_khech();
    void show_speed_indicator(int index);
    void drop_joystick_grip();
    void force_heading(float z);
    void send_strengths();
    void send_strength(float value, const char* key);
    void send(const char* method, eng::RpcTarget target, std::vector<eng::RpcArg> args = {});
    void register_messages();
    // Tells the other clients which kite, tail and reel this player flies.
    void send_current_kite();
    // Moves and turns the kite's player root to the launch point of the owner's slot.
    void move_root_to_slot();
    eng::Task ResetScoreAdd();
};
