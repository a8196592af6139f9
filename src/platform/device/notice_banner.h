// A standing notice: one short line in a dark pill at the top of the screen that stays
// for as long as its condition holds (the save cannot be written), on every scene,
// over the game and never in the way of a touch. Unlike a toast it does not fade by
// itself: whoever showed it hides it. It lives on a persistent canvas "Notice_Can",
// made at the first notice.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace eng {

class Engine;
class Image;
class Object;
class Text;

class NoticeBanner : public Component {
  public:
    // Above the game's canvases and the ads, below the toast and the progress dialog.
    static constexpr int kSortOrder = 7900;

    // Shows `message` in the current engine until hide() (the same message again
    // changes nothing); without an engine there is no screen and nothing happens.
    static void show(const std::string& message);
    // Takes the notice off the screen, if one is up.
    static void hide();
    // The notice overlay of the current engine, or nullptr before its first notice.
    static NoticeBanner* current();

    // Whether a notice is on screen now.
    bool showing() const;
    // The message on screen (or last shown).
    const std::string& message() const { return message_; }

    // Finds its pill and label below its object.
    void on_created() override;
    // Stops being the overlay of the run.
    void on_destroyed() override;

  private:
    // Puts `message` in the pill, sized to it.
    void present(const std::string& message);
    // Builds "Notice_Can" in the persistent scene and returns its banner.
    static NoticeBanner& create(Engine& e);

    Object* pill_ = nullptr;
    Text* label_ = nullptr;
    std::string message_;
};

}  // namespace eng
