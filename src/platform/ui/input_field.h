// A one-line text entry (the player's name). A touch on it focuses it: a caret
// shows in its Text and the keyboard's typed characters go in, until Enter or a
// touch elsewhere ends the edit. While it is focused it holds the keyboard, so
// the game's key shortcuts stay quiet (Input::text_captured).
//
// The Text shows the entered string (plus the caret while focused); the
// placeholder Text shows only while the string is empty and the field is not
// focused. character_limit counts characters (UTF-8 code points), not bytes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/pointer_target.h"

namespace eng {

class Text;

class InputField : public Component, public PointerTarget {
  public:
    // The entered string, without the caret.
    const std::string& text() const { return text_; }
    // Replaces the string (cut to the limit); no listener hears of it.
    void set_text(std::string s);
    // Called with the string after every change made by typing.
    void add_on_value_changed(std::function<void(const std::string&)> fn) {
        on_value_changed_.push_back(std::move(fn));
    }
    // Called with the string when an edit ends (Enter, a touch elsewhere, type_text).
    void add_on_end_edit(std::function<void(const std::string&)> fn) {
        on_end_edit_.push_back(std::move(fn));
    }

    // Most characters the string may hold; 0 = no limit.
    int character_limit = 0;
    // Shows the string (and the caret while focused).
    Text* text_component = nullptr;
    // Shown while the string is empty and the field is not focused.
    Text* placeholder = nullptr;
    // Whether touches and typing reach the field.
    bool interactable = true;
    // The Text shows a dot for each character (a password); text() stays the string.
    bool masked = false;

    InputField() = default;
    // A field destroyed while focused gives the keyboard back.
    ~InputField() override;

    // Takes the keyboard (as a touch on the field does).
    void focus();
    // Whether the field has the keyboard.
    bool focused() const { return focused_; }
    // Ends the edit: end-edit listeners, then the field lets go of the keyboard.
    void end_edit();
    // As if the player replaced the string by typing `s` and pressed Enter: the
    // string is set (cut to the limit), value-changed, then end-edit listeners.
    void type_text(const std::string& s);

    // Appends typed characters (as far as the limit allows); value-changed listeners.
    void insert_typed(const std::string& utf8);
    // Deletes the last character; value-changed listeners when there was one.
    void backspace();

    // The field currently holding the keyboard, or null.
    static InputField* focused_field();

    // A touch on the field focuses it.
    void pointer_down(const Touch& t) override;
    // While focused: this frame's typed text, Backspace and Enter; a touch that
    // begins elsewhere ends the edit.
    void after_touches(Engine& e) override;
    // Shows the string, the caret and the placeholder as the state says.
    void before_draw() override;
    // A deactivated field lets go of the keyboard (without end-edit listeners).
    void on_disabled() override;
    // Shows the placeholder as soon as the field is live.
    void on_enabled() override { refresh(); }

  private:
    void release_keyboard();
    void notify_changed();
    void refresh();

    std::string text_;
    bool focused_ = false;
    int own_touch_ = -1;  // the touch that began on the field in this frame, or -1
    std::vector<std::function<void(const std::string&)>> on_value_changed_, on_end_edit_;
};

// Number of characters (UTF-8 code points) in `s`.
int utf8_length(const std::string& s);
// `s` cut to its first `n` characters (whole code points).
std::string utf8_prefix(const std::string& s, int n);
// `s` without its last character (a whole code point).
std::string utf8_drop_last(const std::string& s);

}  // namespace eng
