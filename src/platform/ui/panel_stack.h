// The shown panels that the back key closes, and the rule for which one is on top:
// the panel on the highest canvas layer (what the player sees in front), then the
// one of the highest rank, then the one shown last. One small rule instead of each
// screen testing its own dialogs in turn.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class ClosablePanel;
class Object;

class PanelStack {
  public:
    // A panel was shown: it goes on top of the panels of its layer and rank.
    void push(ClosablePanel& panel);
    // A panel was hidden (or destroyed).
    void remove(ClosablePanel& panel);
    // The panel the back key closes now, or nullptr when none is shown.
    ClosablePanel* top() const;
    // How many panels are shown.
    size_t size() const { return shown_.size(); }

  private:
    std::vector<ClosablePanel*> shown_;  // in the order they were shown
};

// The canvas layer an object is drawn in: the sort order of its outermost canvas
// (a canvas inside another draws with it), 0 outside any canvas.
int canvas_layer(const Object& o);

}  // namespace eng
