// Routes this frame's touches and the back key to the UI and draws every active canvas.
//
// Input hook: a touch that begins presses the topmost active raycast target under
// it (later canvases and later siblings are on top); the nearest pointer target
// (Button, Slider, VirtualJoystick) on that object or above it receives the touch
// until it ends. Then the back key (Escape) closes the shown ClosablePanel on top
// (PanelStack) and is taken, so a screen's own back handling in the frame hooks
// sees it only when no panel was open. Layout-and-draw hook: every active canvas appends its images
// and texts to the draw list, canvases by sort_order, each in hierarchy order.
//
// Reads touches from the Input system, so register it after Input:
//   engine.add_system<Input>();
//   engine.add_system<UiSystem>();
// It only appends to the draw list; whoever owns the list clears it each frame.
#pragma once

#include <map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/ui/panel_stack.h"

namespace eng {

class Component;
class DrawList;
class Input;
class Object;

class UiSystem : public System {
  public:
    // Where drawing goes; null: layout still runs, nothing is emitted.
    void set_draw_list(DrawList* list) { target_ = list; }
    // The list drawing goes to, or null.
    DrawList* draw_list() const { return target_; }

    // Whether the touch began over a UI element (it stays so until the touch ends).
    bool touch_over_ui(int touch_id) const;
    // The topmost active raycast target at a canvas point, or nullptr.
    Object* raycast(Engine& e, Vec2 canvas_point) const;
    // Every active object under active canvases, in drawing order.
    std::vector<Object*> draw_order(Engine& e) const;

    // Routes this frame's touches to the UI (after Input latched them).
    void input(Engine& e) override;
    // Syncs widget visuals, then appends every active canvas to the draw list.
    void layout_and_draw(Engine& e) override;

    // Routes touches from `in` (the input hook calls this with the engine's Input).
    void route(Engine& e, const Input& in);
    // The back key closes the panel on top and is taken from `in` (the input hook calls
    // this after routing touches); without a panel shown it is left for the game.
    void close_top_panel(Input& in);

    // The shown panels the back key closes.
    PanelStack& panels() { return panels_; }
    const PanelStack& panels() const { return panels_; }

  private:
    struct Press {
        bool over_ui = false;
        Component* receiver = nullptr;  // the pointer target holding the touch, or null
    };

    DrawList* target_ = nullptr;
    std::map<int, Press> presses_;
    PanelStack panels_;
};

// Whether the touch began over the UI, for the current engine's UiSystem (false without one).
bool touch_over_ui(int touch_id);

}  // namespace eng
