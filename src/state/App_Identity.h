// The application as the store and the players know it: one place for the names and
// the store address that the share texts and the rate button build their links from.
#pragma once

namespace app_identity {

// The store's web host; its app page is <host>/store/apps/details?id=<package>.
inline constexpr const char* Store_Host = "https://play.google.com";
// The package identifier the store lists the game under.
inline constexpr const char* Package_Identifier = "com.kitefight.rooftop";
// The product name used in share texts.
inline constexpr const char* Product_Name = "Kite Fight";
// The company name the store's developer page is found by.
inline constexpr const char* Company_Name = "Rooftop Kite Games";

}  // namespace app_identity
