/*
 * Keeps a string under edit and lets one field at a time hold the keyboard, through the shared
 * g_focused pointer and the Input system's capture flag. pointer_down notes the touch and takes
 * focus; after_touches then either ends the edit or passes typed text, Backspace and Return to the
 * editing methods. Typed edits change text_ first, then refresh the visuals, then call the
 * listeners. The UTF-8 helpers let limits and deletions work on whole code points.
 */
#include "platform/ui/input_field.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"

namespace eng {

namespace {

InputField* g_focused = nullptr;

// UTF-8 continuation bytes have the form 10xxxxxx: in é (C3 A9), A9 masks to 80 and matches, while
// the lead byte C3 masks to C0 and does not.
bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Control characters (tabs, newlines, DEL) are not part of a one-line entry.
std::string printable(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    // The unsigned type matters: as a negative signed char, each byte of a multi-byte character
    // would fail the >= 0x20 test and be dropped.
    for (unsigned char c : s)
        if (c >= 0x20 && c != 0x7f) out.push_back(static_cast<char>(c));
    return out;
}

Input* engine_input() {
    Engine* e = Engine::current();
    return e ? e->system<Input>() : nullptr;
}

}  // namespace

int utf8_length(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if (!continuation(c)) ++n;
    return n;
}

std::string utf8_prefix(const std::string& s, int n) {
    if (n <= 0) return {};
    int seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (continuation(static_cast<unsigned char>(s[i]))) continue;
        // The cut falls at the lead byte of character n + 1, so character n keeps its trailing
        // bytes: n = 1 on "éa" stops at i = 2.
        if (seen == n) return s.substr(0, i);
        ++seen;
    }
    return s;
}

std::string utf8_drop_last(const std::string& s) {
    size_t i = s.size();
    while (i > 0 && continuation(static_cast<unsigned char>(s[i - 1]))) --i;
    return i > 0 ? s.substr(0, i - 1) : std::string{};
}

InputField* InputField::focused_field() {
    return g_focused;
}

InputField::~InputField() {
    if (g_focused == this) release_keyboard();
}

void InputField::set_text(std::string s) {
    text_ = character_limit > 0 ? utf8_prefix(s, character_limit) : std::move(s);
    refresh();
}

void InputField::focus() {
    if (focused_ || !interactable) return;
    // One field holds the keyboard at a time; the one that had it finishes its edit.
    if (g_focused && g_focused != this) g_focused->end_edit();
    focused_ = true;
    g_focused = this;
    // Has to follow the other field's end_edit, which clears the capture flag.
    if (Input* in = engine_input()) in->set_text_captured(true);
    refresh();
}

void InputField::release_keyboard() {
    focused_ = false;
    if (g_focused == this) {
        g_focused = nullptr;
        if (Input* in = engine_input()) in->set_text_captured(false);
    }
    refresh();
}

void InputField::end_edit() {
    if (!focused_) return;
    // The field lets go first, so a listener that opens a dialog finds the keyboard free.
    release_keyboard();
    // Looping over a copy keeps the iteration valid if a listener registers another one; the
    // newcomer is first called when a later edit ends.
    auto listeners = on_end_edit_;
    for (auto& fn : listeners) fn(text_);
}

void InputField::notify_changed() {
    refresh();
    auto listeners = on_value_changed_;
    for (auto& fn : listeners) fn(text_);
}

void InputField::type_text(const std::string& s) {
    text_ = printable(s);
    if (character_limit > 0) text_ = utf8_prefix(text_, character_limit);
    notify_changed();
    const bool was_focused = focused_;
    if (was_focused) {
        end_edit();
    } else {
        refresh();
        auto listeners = on_end_edit_;
        for (auto& fn : listeners) fn(text_);
    }
}

void InputField::insert_typed(const std::string& utf8) {
    std::string add = printable(utf8);
    // At or over the limit the remaining count is zero or negative, so utf8_prefix returns an
    // empty string and no listener is called.
    if (character_limit > 0) add = utf8_prefix(add, character_limit - utf8_length(text_));
    if (add.empty()) return;
    text_ += add;
    notify_changed();
}

void InputField::backspace() {
    if (text_.empty()) return;
    text_ = utf8_drop_last(text_);
    notify_changed();
}

void InputField::pointer_down(const Touch& t) {
    if (!interactable) return;
    own_touch_ = t.id;
    focus();
}

void InputField::after_touches(Engine& e) {
    // Cleared before the early returns, so an id spares its touch for one pass only.
    const int own = own_touch_;
    own_touch_ = -1;
    if (!focused_) return;
    const Input* in = e.system<Input>();
    if (!in) return;
    // A touch that begins anywhere but on the field ends the edit, as on a phone
    // where tapping elsewhere closes the keyboard.
    for (const Touch& t : in->touches())
        if (t.phase == Touch::Phase::Began && t.id != own) {
            end_edit();
            return;
        }
    // Typed text goes in before Return is checked, so characters arriving in the same frame still
    // belong to the finished edit.
    if (!in->typed_text().empty()) insert_typed(in->typed_text());
    if (in->raw_key_down(Key::Backspace)) backspace();
    if (in->raw_key_down(Key::Return)) end_edit();
}

void InputField::refresh() {
    // A password shows one dot per character, never its letters.
    std::string shown = text_;
    if (masked) {
        shown.clear();
        for (int i = utf8_length(text_); i > 0; --i) shown += "\u2022";
    }
    if (text_component) text_component->set_text(focused_ ? shown + "|" : shown);
    if (placeholder) placeholder->set_enabled(text_.empty() && !focused_);
}

void InputField::before_draw() {
    refresh();
}

void InputField::on_disabled() {
    own_touch_ = -1;
    if (focused_) release_keyboard();
}

}  // namespace eng
