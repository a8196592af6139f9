// The fight between the player's kite and a computer kite. It sits on the computer
// kite's line (the object carrying the line's trigger box): when the player's kite
// flies into the box, both kites lock for 2 s while the patch bar drains in four
// 0.5 s steps, and then the stronger tapping cuts the other's line.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/sequence.h"

class AI_FlyingKite;

class kite_cut_detection : public eng::Behaviour {
  public:
    // Length of one step of a fight, seconds of game time.
    static constexpr double kStepSeconds = 0.5;
    // Health taken from the player's kite by each of the three middle steps.
    static constexpr float kHealthPerStep = 25;
    // The player cannot win a fight with a line this long or longer (HUD metres).
    static constexpr float kLongestFightMetres = 1500;

    // The computer kite whose line this is.
    AI_FlyingKite* AI_Kite = nullptr;

    kite_cut_detection();
    ~kite_cut_detection() override;

    // The fight's timed sequence: three draining steps, then the resolution.
    eng::Task Wait_Cuting();
    // Vibrates the device unless the player switched vibration off ("VIBRATE" not 0).
    void Mobile_Vibrate();
    // The cut rule: the player wins with a line under 1500 m and a strength at least
    // the computer kite's (ties go to the player).
    static bool Player_Wins(float line_distance, float val_dhil, float val_khech,
                            float ai_strength);
    // Called by a computer kite as it goes: detectors pointing at it forget it.
    static void Forget(const AI_FlyingKite* kite);

    void on_trigger_enter(eng::Collider& other) override;
    void on_frame() override;

  private:
    void show_spark(bool on);
    void resolve();
};
