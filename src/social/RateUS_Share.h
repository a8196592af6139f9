// The small rate, share and more-games actions of the home screen's rate prompt and
// settings. On a desktop the store page opens in the browser, and the share text
// (there is no share sheet) goes on the clipboard with a toast saying so. Lives on
// the object "RateUS_Share" of the home scene; buttons find it there when clicked.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "state/App_Identity.h"

class RateUS_Share : public eng::Behaviour {
  public:
    // The share message (not used: the share text is built from the settings below).
    std::string GAME_NAME = "share message";
    // Placeholder addresses; only Extra_MOREGAME_URL is used.
    std::string App_URL = "https://example.com/kite-fight";
    std::string MOREGAME_URL = "https://example.com/more-games";
    std::string Extra_MOREGAME_URL = "https://example.com/more-games";

    // --- the store and the application as the store knows it ---
    static constexpr const char* Store_Host = app_identity::Store_Host;
    static constexpr const char* Package_Identifier = app_identity::Package_Identifier;
    static constexpr const char* Product_Name = app_identity::Product_Name;
    static constexpr const char* Company_Name = app_identity::Company_Name;

    // The store's page of this application.
    static std::string App_Page_Address();
    // The store's page of our company's games.
    static std::string Developer_Page_Address();
    // "Download <product> from <app page>&hl=en".
    static std::string Share_Text();
    // What the toast says after the share text was copied.
    static constexpr const char* Share_Copied_Toast = "Share text copied - paste it to a friend!";

    // Opens the app page in the browser, then "RATE_CLICK" = 1 (ends the rate prompt).
    void User_RateUS_Click();
    // Shares the game (shareApp).
    void User_Share_TextURL();
    // Opens the developer page in the browser.
    void User_MoreGame_Click();
    // Opens Extra_MOREGAME_URL as a custom tab would.
    void EXtra_MoreGame_Link_Open();
    // Puts the share text on the clipboard and shows a toast saying so.
    void shareApp();
};
