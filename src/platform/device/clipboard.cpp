#include "platform/device/clipboard.h"

#include <utility>

namespace eng {

namespace {
ClipboardHook g_hook;
std::string g_last;
}  // namespace

void set_clipboard_hook(ClipboardHook hook) {
    g_hook = std::move(hook);
}

bool set_clipboard_text(const std::string& text) {
    g_last = text;
    return g_hook ? g_hook(text) : true;
}

const std::string& clipboard_text() {
    return g_last;
}

}  // namespace eng
