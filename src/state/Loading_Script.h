// The router on the scene "Loading". Scenes that want to go somewhere write their
// wish into the store and load "Loading"; the router reads "CHK_HOME",
// "ONLINE_MODE" and "OFFLINE_ROOM_JOIN", loads the next scene in the background
// while the bar fills, and lets it become active:
//   "CHK_HOME" 1          -> "HomeScreen", as soon as it has loaded
//   "ONLINE_MODE" 0       -> "PlayArea", held until the bar is full (99 frames)
//   "OFFLINE_ROOM_JOIN" 1 -> "PlayArea_OfflineRoom", held the same way
//   otherwise             -> "PlayArea_IND_Online", through the room service, so
//                            both players change scene together
// "CHK_HOME" is cleared on every pass, and "ONLINE_MODE" when a held scene is let go.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace eng {
struct SceneLoad;
class Image;
}  // namespace eng

class Loading_Script : public eng::Behaviour {
  public:
    // The background load started by the router (none for the online room).
    std::shared_ptr<eng::SceneLoad> async;
    // The progress bar; its fill follows `counter`.
    eng::Image* Fill_Bar = nullptr;
    // Progress steps done, 0..99.
    float counter = 0;

    // Routes once, the first time it is enabled.
    void on_enabled() override;
    // The bar shows the progress, counter / 100, after this frame's step (so its last
    // frame shows 0.99).
    void on_late_frame() override;

  private:
    // One step a frame until 99, then the held scene is let go.
    eng::Task Delay_Progress();
    bool routed_ = false;
};
