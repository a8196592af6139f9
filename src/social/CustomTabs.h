// Opens a web page the way a phone opens it in a browser's custom tab. A desktop has
// no custom-tabs runtime, so every call takes the phone's fallback: the reason is
// logged and the page goes to the platform's URL opener (http and https only).
#pragma once

#include <string>

class CustomTabs {
  public:
    // Why the custom tab cannot be used here (what the fallback logs).
    static constexpr const char* No_Custom_Tabs = "no custom-tabs runtime on this device";

    // Opens `url`; false when the URL opener refused it (not http(s)) or failed.
    static bool LaunchURL(const std::string& url);
};
