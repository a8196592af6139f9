// A panel the back key (Escape) closes while it is the one on top: a dialog, a
// menu, an ad. While its object is shown it stands in the UI's PanelStack, so a
// panel registers by being shown and leaves by being hidden; no caller keeps a list.
#pragma once

#include <functional>

#include "platform/core/component.h"

namespace eng {

class PanelStack;

class ClosablePanel : public Component {
  public:
    ClosablePanel() = default;
    // Closing runs `close`; `rank` orders panels drawn on the same canvas layer.
    explicit ClosablePanel(std::function<void()> close, int rank = 0)
        : on_close(std::move(close)), rank(rank) {}

    // What the back key does to the panel; empty: its object is hidden.
    std::function<void()> on_close;
    // Among shown panels of one canvas layer, a higher rank is on top whenever shown.
    int rank = 0;

    // Closes the panel as the back key does.
    void close();

    // Joins the UI's stack of shown panels (on top of its layer and rank).
    void on_enabled() override;
    // Leaves it.
    void on_disabled() override;

  private:
    PanelStack* stack_ = nullptr;  // the stack it stands in while shown
};

}  // namespace eng
