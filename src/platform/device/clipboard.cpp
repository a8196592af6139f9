/*
 * Remembers each copied text in the process before offering it to the installed hook, so
 * clipboard_text() returns it even when the hook refused it.
 */
#include "platform/device/clipboard.h"

#include <utility>

#include "platform/core/services.h"

namespace eng {

namespace {
std::string g_last;
}  // namespace

void set_clipboard_hook(ClipboardHook hook) {
    set_service(&Services::clipboard, std::move(hook));
}

bool set_clipboard_text(const std::string& text) {
    g_last = text;
    const ClipboardHook& hook = services().clipboard;
    return hook ? hook(text) : true;
}

const std::string& clipboard_text() {
    return g_last;
}

}  // namespace eng
