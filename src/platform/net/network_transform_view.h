// Keeps a networked object's pose in step: the controlling client sends its pose a
// few times a second on the unreliable channel; every other copy draws the object a
// little in the past, between the two poses around that moment, so it moves smoothly
// despite late or lost packets. Needs a NetworkView on the same object.
#pragma once

#include <deque>

#include "platform/core/component.h"
#include "platform/net/net_types.h"

namespace eng {

class NetworkTransformView : public Component {
  public:
    // Poses a second sent by the controlling client.
    float send_rate = 15;
    // How far in the past copies are drawn, seconds (about two send intervals).
    float interpolation_delay = 0.12f;
    // How long a copy keeps moving on its last velocity when poses stop, seconds.
    float max_extrapolation = 0.25f;
    // An unchanged pose is still sent this often, seconds (late joiners, lost packets).
    float heartbeat = 1.0f;
    // Two poses farther apart than this are a jump (a reset, a respawn), never a movement:
    // the copy holds the first and then is at the second, with nothing drawn between.
    float teleport_distance = 1e9f;
    // The copy is drawn at least this far behind the newest pose's arrival age, seconds: on
    // a slow link poses arrive late, and drawing inside the buffer beats guessing past it.
    float arrival_margin = 0.1f;
    // The most the drawing delay grows to, seconds.
    float max_delay = 0.5f;

    // A pose from the controlling client (poses older than the newest are dropped).
    void receive(const PoseSample& pose);
    // The pose a copy shows at network time `t`; false before any pose arrived.
    bool sample_at(double t, Vec3* position, Quat* rotation) const;
    size_t buffered() const { return samples_.size(); }
    // Forgets the poses so far and holds the object where it stands now until newer poses
    // arrive (a copy put back at its launch point by a message).
    void restart_at_current();

    // How far in the past the copy is drawn at network time `now`: the configured delay,
    // or more while poses arrive older than that. It follows the link slowly, so the copy
    // never visibly speeds up or slows down. Called once a frame.
    double draw_delay(double now);

    void on_frame() override;
    void on_late_frame() override;

  private:
    std::deque<PoseSample> samples_;
    double next_send_ = 0;
    double last_send_ = -1e9;
    Vec3 sent_position_;
    Quat sent_rotation_;
    bool sent_once_ = false;
    bool was_moving_ = false;
    // The drawing delay now, and the newest pose time already measured for it.
    double delay_ = -1;
    double measured_time_ = -1e18;
    // Poses stamped before this are from before a restart and are dropped.
    double restart_after_ = -1e18;
};

}  // namespace eng
