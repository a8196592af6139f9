// Opens a web address in the player's browser (the rate, more-games and privacy
// links). The windowed app installs a hook that reaches the desktop browser;
// without one (headless runs, tests) the address is only recorded, so scripts
// and tests can read what would have opened.
//
// Only http:// and https:// addresses are opened: anything else (file:, a
// command line, an empty string) is refused with false and not recorded.
#pragma once

#include <string>

#include "platform/core/services.h"

namespace eng {

// Installs the real opener, a UrlOpenerHook, in the services record (an empty hook
// goes back to recording only).
void set_url_opener_hook(UrlOpenerHook hook);
// Opens `url` in the browser; false when it is not http(s) or the opener failed.
bool open_url(const std::string& url);
// The address last accepted by open_url (empty before the first).
const std::string& last_opened_url();
// Whether `url` is an address open_url accepts (http:// or https://, no control characters).
bool is_openable_url(const std::string& url);
// The desktop opener: runs xdg-open with the address as its only argument (no
// shell), and reaps the child; false when it could not start or failed.
bool open_url_with_desktop(const std::string& url);

}  // namespace eng
