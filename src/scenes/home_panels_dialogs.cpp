// The home panels' dialogs: leaving the game, the rate prompt, no connection, and
// the first-run country choice.
#include "home/HomeScreen.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/art/flag_art.h"
#include "scenes/art/home_art.h"
#include "scenes/home_build.h"
#include "scenes/home_scene.h"
#include "scenes/play_dialogs_ui.h"
#include "social/RateUS_Share.h"

namespace home_panels {

namespace {

// Builds four dialogs on one pattern: dialog() makes the canvas and window and stores the canvas
// in a HomeScreen field, then each builder fills the window and wires its buttons. HomeScreen
// reaches the dialogs through those fields. The handlers keep a reference to HomeScreen, and where
// they close the dialog themselves, a copy of the canvas pointer, so both must outlive the
// buttons. All four share the draw order kDialog, below the first-run login and the message
// dialog.
constexpr eng::Vec2 kCentre{0.5f, 0.5f};

// A dialog canvas with its window: returns the window's body.
eng::Object& dialog(eng::Scene& s, const std::string& name, const std::string& title,
                    eng::Vec2 size, eng::Object** field) {
    // Two results leave this function: the canvas through `field`, to show or hide the whole
    // dialog, and the window's body as the return value, to put content in. Callers read the field
    // back straight after the call.
    eng::Object& can = dialog_ui::modal(s, name, home_order::kDialog, 0.65f);
    *field = &can;
    return dialog_ui::window(s, can, name + "_Window", title, kCentre, {0, 0}, size,
                             {1.0f, 0.9f, 0.62f, 1});
}

// `y` is measured from the window's centre. The text wraps at 860, which leaves 60 on either side
// in the 980-wide windows that use it.
void message(eng::Scene& s, eng::Object& body, const std::string& name, const std::string& text,
             float y) {
    eng::Text& t = dialog_ui::text(s, body, name, text, {0.5f, 0.5f}, {0, y}, {860, 180}, 42,
                                   {1, 1, 1, 0.95f}, eng::TextAlign::MiddleCenter, false);
    t.wrap = true;
}

void build_exit(eng::Scene& s, HomeScreen& home) {
    eng::Object& body = dialog(s, "Exit_Can", "LEAVE THE ROOFTOP?", {980, 560}, &home.Exit_Can);
    // A local copy the handler can capture by value. A reference to this local would dangle once
    // the function returns.
    eng::Object* can = home.Exit_Can;
    dialog_ui::picture(s, body, "Exit_Icon", home_art::icon_exit(), kCentre, {0, 80}, {130, 130},
                       dialog_ui::kLabel);
    message(s, body, "Exit_TXT", "The kites will still be flying when you come back.", -40);
    dialog_ui::button(s, body, "BT_Exit_Cancel", "STAY", {0.5f, 0}, {-210, 90}, {340, 120},
                      dialog_ui::kGreen, [&home, can] {
                          home.BT_ButtonSound();
                          can->set_active(false);
                      });
    // Leaves everything to HomeScreen::Quit(): unlike STAY, this handler neither plays the sound
    // nor hides the dialog itself.
    dialog_ui::button(s, body, "Quit", "EXIT", {0.5f, 0}, {210, 90}, {340, 120}, dialog_ui::kRed,
                      [&home] { home.Quit(); });
}

void build_rate(eng::Scene& s, HomeScreen& home) {
    eng::Object& body = dialog(s, "RateUS_Can", "RATE US", {1000, 620}, &home.RateUS_Can);
    eng::Object* can = home.RateUS_Can;
    // Centres the five stars on the window: i - 2 runs from -2 to 2, giving x of -240, -120, 0,
    // 120 and 240. The names count from 1.
    for (int i = 0; i < 5; ++i)
        dialog_ui::picture(s, body, "RateUS_Star_" + std::to_string(i + 1), home_art::icon_star(),
                           kCentre, {(i - 2) * 120.0f, 120}, {100, 100}, dialog_ui::kGold);
    // Left blank here. HomeScreen receives the label through `RateUS_Info_TXT` and can set the
    // wording each time it shows the prompt.
    eng::Text& info = dialog_ui::text(s, body, "RateUS_Info_TXT", "", kCentre, {0, -20}, {860, 150},
                                      48, {1, 1, 1, 1});
    info.wrap = true;
    home.RateUS_Info_TXT = &info;
    // Shared by both buttons, so neither way out can skip the native ad check. The dialog is
    // hidden before that check runs.
    auto close = [&home, can] {
        can->set_active(false);
        home.Check_Rate_Dialog_Close_NativeADS();
    };
    dialog_ui::button(s, body, "BT_RateUS_Later", "LATER", {0.5f, 0}, {-220, 90}, {340, 120},
                      dialog_ui::kSlate, close);
    // The rate action is looked up at the tap because its object may be made by a later builder.
    // If it is not found the prompt still closes. The handler holds its own copy of `close`, as
    // the local one ends with this function.
    dialog_ui::button(s, body, "BT_RateUS_Now", "RATE NOW", {0.5f, 0}, {220, 90}, {380, 120},
                      dialog_ui::kOrange, [&s, close] {
                          // The store page belongs to the rate-and-share actions.
                          if (eng::Object* o = s.find_any("RateUS_Share"))
                              if (auto* r = o->get<RateUS_Share>()) r->User_RateUS_Click();
                          close();
                      });
}

void build_no_internet(eng::Scene& s, HomeScreen& home) {
    eng::Object& body =
        dialog(s, "No_Internet_Can", "NO CONNECTION", {980, 560}, &home.No_Internet_Can);
    eng::Object* can = home.No_Internet_Can;
    dialog_ui::picture(s, body, "No_Internet_Icon", home_art::icon_wifi_off(), kCentre, {0, 90},
                       {140, 140}, {1, 0.55f, 0.5f, 1});
    message(s, body, "No_Internet_TXT",
            "Online games need an internet connection. Check your network.", -50);
    // OK only dismisses the notice. It starts no new connection attempt, so the player has to
    // repeat whatever led here.
    dialog_ui::button(s, body, "BT_No_Internet_OK", "OK", {0.5f, 0}, {0, 90}, {340, 120},
                      dialog_ui::kOrange, [&home, can] {
                          home.BT_ButtonSound();
                          can->set_active(false);
                      });
}

void build_first_country(eng::Scene& s, HomeScreen& home) {
    eng::Object& body = dialog(s, "FirstTime_Country_Can", "CHOOSE YOUR COUNTRY", {1100, 640},
                               &home.FirstTime_Country_Can);
    // The country number drives everything on a card: object names, flag, caption and the value
    // reported on a tap. A third country would need more than a higher limit, since the position
    // and the caption each choose between two cases.
    for (int c = 1; c <= 2; ++c) {
        // The cards are 380 wide, so they span -430 to -50 and 50 to 430, which leaves a gap of
        // 100 between them.
        const float x = c == 1 ? -240.0f : 240.0f;
        eng::Object& bt = s.create("FirstTime_Mode_Value_" + std::to_string(c), &body);
        dialog_ui::place(bt, kCentre, {x, 10}, {380, 330});
        auto& img = bt.add<eng::Image>(eng::Color{0.12f, 0.16f, 0.28f, 1});
        img.corner_radius = 40;
        // `c` is captured by value so each card keeps its own number; a reference would outlive
        // the loop variable. The handler does not hide the dialog, so closing it is up to
        // HomeScreen.
        bt.add<eng::Button>().add_on_click([&home, c] { home.FirstTime_Mode_Value(c); });
        eng::Image& flag =
            dialog_ui::picture(s, bt, "FirstTime_Flag_" + std::to_string(c), art::flag_texture(c),
                               {0.5f, 1}, {0, -120}, {270, 180});
        // Both flags are stretched to the same 270 by 180, whatever their textures' proportions,
        // so the two cards match.
        flag.preserve_aspect = false;
        dialog_ui::text(s, bt, "FirstTime_Name_" + std::to_string(c), c == 1 ? "INDIA" : "PAKISTAN",
                        {0.5f, 0}, {0, 56}, {340, 70}, 50);
    }
}

}  // namespace

// Needs `b.home`, whose four dialog fields are set when this returns. The builders do not use one
// another's results.
void build_home_dialogs(HomeBuild& b) {
    build_exit(b.scene, *b.home);
    build_rate(b.scene, *b.home);
    build_no_internet(b.scene, *b.home);
    build_first_country(b.scene, *b.home);
}

}  // namespace home_panels
