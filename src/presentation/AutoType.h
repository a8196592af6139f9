// A typewriter: each time the label is enabled its text is typed again from the
// start, one character every other frame, and `NextBT` appears when it is done.
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace eng {
class Object;
}

class AutoType : public eng::Behaviour {
  public:
    // Pause after each character, as a fraction of the frame's time (in practice one frame).
    float letterPause = 0.03f;
    // Shown when typing ends (optional).
    eng::Object* NextBT = nullptr;
    // The text to type; taken from the label the first time.
    std::optional<std::string> message;

    // Hides NextBT, empties the label and starts typing.
    void on_enabled() override;

  private:
    eng::Task TypeText();
};
