#include "social/RateUS_Share.h"

#include <cctype>
#include <cstdio>
#include <iostream>

#include "platform/device/clipboard.h"
#include "platform/device/toast.h"
#include "platform/device/url_opener.h"
#include "platform/prefs/pref_store.h"
#include "social/CustomTabs.h"
#include "state/PrefKeys.h"

namespace {

// A query value with everything but letters, digits and -._~ percent-encoded, so a
// company name with spaces stays one well-formed address.
std::string query_value(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

std::string RateUS_Share::App_Page_Address() {
    return std::string(Store_Host) + "/store/apps/details?id=" + query_value(Package_Identifier);
}

std::string RateUS_Share::Developer_Page_Address() {
    return std::string(Store_Host) + "/store/apps/developer?id=" + query_value(Company_Name);
}

std::string RateUS_Share::Share_Text() {
    return std::string("Download ") + Product_Name + " from " + App_Page_Address() + "&hl=en";
}

void RateUS_Share::User_RateUS_Click() {
    if (!eng::open_url(App_Page_Address()))
        std::clog << "[rate] the store page did not open: " << App_Page_Address() << "\n";
    // Asked once, the player is not asked again, whether or not a browser came up.
    eng::prefs().set_int(keys::RATE_CLICK, 1);
}

void RateUS_Share::User_Share_TextURL() {
    shareApp();
}

void RateUS_Share::User_MoreGame_Click() {
    if (!eng::open_url(Developer_Page_Address()))
        std::clog << "[rate] the developer page did not open: " << Developer_Page_Address() << "\n";
}

void RateUS_Share::EXtra_MoreGame_Link_Open() {
    CustomTabs::LaunchURL(Extra_MOREGAME_URL);
}

void RateUS_Share::shareApp() {
    // A desktop has no share sheet: the player pastes the text where he wants it.
    if (eng::set_clipboard_text(Share_Text()))
        eng::Toast::show(Share_Copied_Toast);
    else
        eng::Toast::show("Could not copy the share text");
}
