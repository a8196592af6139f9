// Puts the frame on the window: in layout_and_draw it draws the RenderSystem's
// list (the 3D pass and, after it, the UI pass) and presents. Add it after the
// render and UI systems so that it sees their finished list.
#pragma once

#include <string>

#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/core/engine.h"

namespace eng {

class SdlWindow;

class SdlPresenter : public System {
  public:
    // Draws into `window` (open). The window object must outlive the frames the
    // presenter draws; the presenter itself may be destroyed after it.
    explicit SdlPresenter(SdlWindow& window);

    // Draws the frame's list and presents it.
    void layout_and_draw(Engine& engine) override;
    // Writes the frame last drawn, at the window's pixel size, to a PNG. Safe at any
    // point after layout_and_draw (end-of-frame waits included).
    bool save_frame(const std::string& path, std::string* error);
    // The drawer (texture and text caches), e.g. for benchmarks.
    SdlRenderer& drawer() { return drawer_; }
    // Wall-clock milliseconds of the last draw, present included.
    double last_frame_ms() const { return last_ms_; }

  private:
    SdlWindow& window_;
    SdlRenderer drawer_;
    const DrawList* last_ = nullptr;
    double last_ms_ = 0;
};

}  // namespace eng
