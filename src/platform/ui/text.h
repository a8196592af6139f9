// A label. The string is kept exactly as set, rich-text tags included (scripts
// and the game compare it whole); the tags are read only when it is drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace eng {

class Text : public Component {
  public:
    Text() = default;
    // A text showing `s`.
    explicit Text(std::string s) : text_(std::move(s)) {}

    // Replaces the string; it is stored as given.
    void set_text(std::string s) { text_ = std::move(s); }
    // The string exactly as last set.
    const std::string& text() const { return text_; }

    float font_size = 40;  // reference pixels, before the object's scale
    Color color;           // base colour; colour tags override it per run
    TextAlign align = TextAlign::MiddleCenter;
    bool rich_text = true;  // false: tags are drawn as they are written
    bool bold = false;
    bool shadow = false;  // a dark drop shadow, for readability over the sky
    bool wrap = true;     // wrap lines at the rect's width

    // The styled runs this text draws as, at its unscaled font size.
    std::vector<TextRun> runs() const;
    // Appends the text (and its shadow) to the draw list at its rect.
    void draw(DrawList& out) const;

  private:
    std::string text_;
};

}  // namespace eng
