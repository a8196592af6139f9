// The system clipboard, for text the player pastes elsewhere (the share text). The
// app installs the hook that reaches the real clipboard; without one the text is
// kept in the process, so headless runs and tests can read what was copied.
#pragma once

#include <string>

#include "platform/core/services.h"

namespace eng {

// Installs the real clipboard, a ClipboardHook, in the services record (an empty
// hook goes back to the in-process one).
void set_clipboard_hook(ClipboardHook hook);
// Copies `text`; false when the installed clipboard refused it.
bool set_clipboard_text(const std::string& text);
// The text copied last through set_clipboard_text, whichever clipboard took it.
const std::string& clipboard_text();

}  // namespace eng
