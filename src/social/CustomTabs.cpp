#include "social/CustomTabs.h"

#include <iostream>

#include "platform/device/url_opener.h"

bool CustomTabs::LaunchURL(const std::string& url) {
    // The phone's fallback path: a custom tab that cannot be made opens the browser.
    std::clog << "[custom tabs] " << No_Custom_Tabs << "; opening " << url << " in the browser\n";
    bool opened = eng::open_url(url);
    if (!opened) std::clog << "[custom tabs] the address was not opened: " << url << "\n";
    return opened;
}
