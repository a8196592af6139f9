// Services the run's multiplayer client at its two points of the frame: arriving
// messages are taken in and their callbacks and remote calls run in the input pass
// (before any frame hook), and what the frame queued is sent at its very end.
#pragma once

#include "platform/core/engine.h"

namespace eng {

class MultiplayerSystem : public System {
  public:
    void input(Engine&) override;
    void frame_end(Engine&) override;
};

}  // namespace eng
