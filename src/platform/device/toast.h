// The device's toast: a short message in a dark pill near the bottom of the screen
// for about two seconds, over everything and never in the way of a touch. It lives
// on a persistent canvas "Toast_Can", made at the first toast, and counts real time
// so that it also fades while the game's clock is stopped.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class Engine;
class Image;
class Object;
class Text;

// How a message is laid out in the pill: its face and the pill's size, so that its
// lines stay inside the pill.
struct ToastLayout {
    float font = 0;
    Vec2 size;  // the pill's, canvas units
    int lines = 1;

    // The layout of `message`.
    static ToastLayout of(const std::string& message);
};

class Toast : public Component {
  public:
    // Drawn above every game canvas, the ads and the progress dialog.
    static constexpr int kSortOrder = 8000;
    // How long a short toast stays, in real seconds (fade-in and fade-out included).
    static constexpr double kShortSeconds = 2.0;

    // Shows `message` in the current engine, replacing any toast on screen; without an
    // engine there is no screen and nothing happens.
    static void show(std::string message);
    // The toast overlay of the current engine, or nullptr before its first toast.
    static Toast* current();

    // Whether a message is on screen now.
    bool showing() const;
    // The message last shown.
    const std::string& message() const { return message_; }

    // Finds its pill and label below its object.
    void on_created() override;
    // Fades the pill in and out on the real clock.
    void on_frame() override;
    // Stops being the overlay of the run.
    void on_destroyed() override;

  private:
    // Starts the two seconds of `message`.
    void present(std::string message);
    // Sets the pill's and the label's alpha for the time shown so far.
    void apply_fade();
    // Builds "Toast_Can" in the persistent scene and returns its toast.
    static Toast& create(Engine& e);

    Object* pill_ = nullptr;
    Text* label_ = nullptr;
    Image* pill_image_ = nullptr;
    std::string message_;
    double shown_for_ = 0;  // real seconds since the message appeared
};

}  // namespace eng
