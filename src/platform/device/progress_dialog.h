// The device's progress dialog: the screen dimmed, a white box with a turning
// spinner and a message, catching every touch until it is hidden. It lives on a
// persistent canvas "Progress_Dialog_Can", made the first time it is shown, and
// spins on the real clock so that it turns while the game's clock is stopped.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace eng {

class Engine;
class Object;
class Text;

class ProgressDialog : public Component {
  public:
    // Above the game and the ads, below the toast.
    static constexpr int kSortOrder = 7000;
    // Spinner speed, degrees per real second (clockwise on screen).
    static constexpr float kSpinDegreesPerSecond = 300;

    // Shows the dialog with `message` in the current engine (a shown dialog only
    // changes its message); nothing without an engine.
    static void show(std::string message);
    // Hides the dialog if it is shown.
    static void hide();
    // The dialog of the current engine, or nullptr before it was first shown.
    static ProgressDialog* current();

    // Whether the dialog covers the screen now.
    bool showing() const;
    // The message last shown.
    const std::string& message() const { return message_; }
    // The spinner's turn, degrees counter-clockwise as the UI measures them.
    float spinner_angle() const;

    // Finds its parts below its object.
    void on_created() override;
    // Turns the spinner.
    void on_frame() override;
    // Stops being the overlay of the run.
    void on_destroyed() override;

  private:
    // Builds "Progress_Dialog_Can" in the persistent scene and returns its dialog.
    static ProgressDialog& create(Engine& e);

    Object* cover_ = nullptr;  // the dimmed full-screen layer; active while shown
    Object* spinner_ = nullptr;
    Text* label_ = nullptr;
    std::string message_;
};

}  // namespace eng
