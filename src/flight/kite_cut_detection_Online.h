// The fight of two players' kites in an online room. It sits on the local player's line (the
// flyer's line point that carries the box); when another player's kite enters it, this client
// locks both kites, drains both health bars in four 0.5 s steps and cuts one of them, telling
// every client through the kites' messages.
//
// One crossing has one result: when both clients start a fight in the same moment (each kite
// in the other's line before either patch flag arrived), the master client's fight stands and
// the other client drops its own, leaving the result to the master's messages.
#pragma once

#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/net/net_player.h"

namespace eng {
class Collider;
}
class FlyingKite;

class kite_cut_detection_Online : public eng::Behaviour {
  public:
    // Seconds between the fight's steps, its steps and the health each step takes.
    static constexpr double kStepSeconds = 0.5;
    static constexpr int kSteps = 4;
    static constexpr float kHealthPerStep = 25;

    // The local player's kite.
    FlyingKite* MainKite = nullptr;
    // The strengths the last resolution compared.
    float MAX_Player_TAP = 0;
    float MAX_Enemy_TAP = 0;
    // Fight steps left.
    int patch_time = 4;

    // Whether the local player wins with these strengths: ties go to the player whose line
    // was entered; a patch flag cleared meanwhile (by a message) is a loss.
    static bool Local_Player_Wins(float local_tap, float enemy_tap, int local_patch_flag);
    // Who goes on when two clients started the same fight: the master client.
    static bool Keeps_Simultaneous_Start(bool local_is_master);

    // Another client (`sender`) announced a fight start while this client may be running its
    // own: the master keeps its fight, any other client drops its own.
    static void Competing_Start(const eng::NetPlayer& sender);

    // Starts a fight against the kite whose collider is `other` (what a crossing does).
    void Start_Patch(eng::Collider& other);
    // A fight is running on this client.
    bool Resolving() const { return sequence_ != 0; }

    void on_destroyed() override;
    // A fight whose other side is gone (the player left or lost his connection) ends here
    // without a result, so the local kite is never left locked.
    void on_frame() override;
    void on_trigger_enter(eng::Collider& other) override;

  private:
    eng::Task NEW_Wait_Cuting_Online();
    FlyingKite* opponent() const;
    void resolve();
    void abandon();

    static inline kite_cut_detection_Online* live_ = nullptr;
    eng::SequenceId sequence_ = 0;
    int opponent_view_ = 0;
};
