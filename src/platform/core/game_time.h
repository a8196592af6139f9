// The engine's clocks. Scaled time follows the time scale (0 freezes it, and with
// it physics steps and scaled waits); real time always runs. Clocks are summed in
// double so that long sessions do not drift.
#pragma once

namespace eng {

class GameTime {
  public:
    // Length of one physics step in scaled seconds.
    static constexpr double kFixedStep = 0.02;
    // Comparisons of a clock with a deadline allow this much slack: frames of 1/60 s
    // summed in floating point otherwise land a hair short and resume a frame late.
    static constexpr double kTolerance = 1e-4;

    // Scaled game time "now"; inside a physics step, the time of that step.
    double now() const { return in_step_ ? fixed_time_ : time_; }
    // Scaled time of the current frame (never the step time).
    double frame_time() const { return time_; }
    double real_time() const { return real_time_; }
    // Scaled delta of this frame; inside a physics step, the step length.
    double delta() const { return in_step_ ? kFixedStep : delta_; }
    double real_delta() const { return real_delta_; }
    double fixed_delta() const { return kFixedStep; }
    double time_scale() const { return scale_; }
    void set_time_scale(double s) { scale_ = s < 0 ? 0 : s; }
    long frame_count() const { return frame_; }
    bool in_step() const { return in_step_; }

    // Engine use: begins a frame of `real_dt` real seconds.
    void begin_frame(double real_dt) {
        ++frame_;
        real_delta_ = real_dt;
        real_time_ += real_dt;
        delta_ = real_dt * scale_;
        time_ += delta_;
    }
    // Engine use: whether another physics step is due, and entering/leaving it.
    bool step_due() const { return fixed_time_ + kFixedStep <= time_ + kTolerance; }
    void begin_step() {
        fixed_time_ += kFixedStep;
        in_step_ = true;
    }
    void end_step() { in_step_ = false; }

  private:
    double time_ = 0, fixed_time_ = 0, real_time_ = 0;
    double delta_ = 0, real_delta_ = 0;
    double scale_ = 1;
    long frame_ = 0;
    bool in_step_ = false;
};

}  // namespace eng
