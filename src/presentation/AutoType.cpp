/*
 * Types a label's text one UTF-8 character at a time, in a sequence started on enabling, then
 * shows the optional button.
 */
#include "presentation/AutoType.h"

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace {

// Length of the UTF-8 character that starts with byte `c` (a stray byte counts as one).
size_t char_length(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

}  // namespace

void AutoType::on_enabled() {
    if (NextBT) NextBT->set_active(false);
    eng::Text* label = object().get<eng::Text>();
    // Taken only once, because the label is emptied next and may hold half the text when enabled
    // again.
    if (!message) message = label ? label->text() : std::string();
    if (label) label->set_text("");
    eng::start_sequence(*this, TypeText());
}

eng::Task AutoType::TypeText() {
    const std::string text = *message;
    for (size_t i = 0; i < text.size();) {
        // A character cut short by the end of the text takes the bytes left, so n never passes the
        // end.
        size_t n = std::min(char_length(static_cast<unsigned char>(text[i])), text.size() - i);
        if (eng::Text* label = object().get<eng::Text>())
            label->set_text(label->text() + text.substr(i, n));
        i += n;
        co_await eng::next_frame();
        eng::Engine* e = eng::Engine::current();
        co_await eng::wait(letterPause * (e ? e->time().delta() : 0.0));
    }
    if (NextBT) NextBT->set_active(true);
}
