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

    // A pose from the controlling client (poses older than the newest are dropped).
    void receive(const PoseSample& pose);
    // The pose a copy shows at network time `t`; false before any pose arrived.
    bool sample_at(double t, Vec3* position, Quat* rotation) const;
    size_t buffered() const { return samples_.size(); }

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
};

}  // namespace eng
