// The animations of a flyer character, made by turning its limbs procedurally:
// "holding_firki" (the spool held out at the hip, the other hand tugging the line,
// the head up toward the kite), "dancing" (arms up and waving, bouncing, legs
// kicking) and "idle_standing" (arms down, breathing, looking around).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {
class Object;
}

class Flyer_Animator : public eng::Behaviour {
  public:
    // The clips a flyer knows.
    static constexpr std::string_view kHoldingFirki = "holding_firki";
    static constexpr std::string_view kDancing = "dancing";
    static constexpr std::string_view kIdleStanding = "idle_standing";

    // The parts the clips move; each turns about its own pivot (hips, neck, shoulders).
    eng::Object* Body = nullptr;
    eng::Object* Head = nullptr;
    eng::Object* Arm_L = nullptr;
    eng::Object* Arm_R = nullptr;
    eng::Object* Leg_L = nullptr;
    eng::Object* Leg_R = nullptr;

    // Starts a clip by name; playing the clip already running changes nothing.
    void Play(std::string_view clip);
    // The clip running now (empty before the first Play).
    const std::string& Current() const { return clip_; }
    // Seconds of game time since the current clip began.
    double Clip_Time() const;

    void on_created() override;
    void on_frame() override;

  private:
    void capture_rest();
    void pose(double t);

    std::string clip_;
    double started_ = 0;
    bool rest_captured_ = false;
    eng::Vec3 body_rest_;
};
