// A choice among a few options: a face showing the chosen one, and a list of the options
// that opens under it. The scene builds the face and the option buttons; this keeps the
// index, shows its caption and tells the listeners when it changes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace eng {

class Object;
class Text;

class Dropdown : public Component {
  public:
    std::vector<std::string> options;
    // Shows the chosen option.
    Text* caption = nullptr;
    // The opened list (hidden while closed).
    Object* list = nullptr;

    int value() const { return value_; }
    // Chooses option `index` (clamped to the options); the listeners hear of a change.
    void set_value(int index);
    void add_on_value_changed(std::function<void(int)> fn) { listeners_.push_back(std::move(fn)); }
    // Opens the list, or closes it when open.
    void toggle();
    void close();
    bool is_open() const;

  private:
    void show_caption();
    int value_ = 0;
    std::vector<std::function<void(int)>> listeners_;
};

}  // namespace eng
