// The objective dialog, the pause menu with the audio settings, the re-flying
// countdown and the rating prompt.
#include "flight/Player_Camera.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "play/Fight_Tutorial.h"
#include "play/Level_Kite_Note.h"
#include "play/Playarea.h"
#include "scenes/play_dialogs_art.h"
#include "scenes/play_dialogs_parts.h"
#include "scenes/play_dialogs_ui.h"

using namespace dialog_ui;

namespace {

// The objective dialog's rows: the caption's box ends just short of the value's,
// which the widest values ("05:00 min", "7 Kite Cut" in their big face) need.
constexpr float kRowWidth = 940;
// Values hang from the row's right edge, so their x offsets are negative.
constexpr eng::Vec2 kValueAnchor{1, 0.5f};
constexpr eng::Vec2 kValueSize{450, 110};
// The centre is 20 plus half of 450, or 245, left of the edge. In a row 940 wide the value spans
// 470 to 920, and the caption's box, 140 to 460, stops 10 short of it.
constexpr eng::Vec2 kValuePos{-20 - kValueSize.x / 2, 0};

// A row of the objective dialog: an icon, a caption and the value on the right.
eng::Object& objective_row(DialogBuild& b, eng::Object& win, const std::string& name, float y,
                           Picture icon, eng::Color tint, const std::string& caption) {
    // The row hangs from the window's top edge, so `y` is negative and grows more so further down.
    // The row is returned for the caller to add its value.
    eng::Object& row = panel(b.s, win, name, {0.5f, 1}, {0, y}, {kRowWidth, 130}, kInset, 26);
    // `icon` is handed on by move and is empty after this line.
    picture(b.s, row, name + "_Icon", std::move(icon), {0, 0.5f}, {80, 0}, {88, 88}, tint);
    text(b.s, row, name + "_Caption", caption, {0, 0.5f}, {300, 0}, {320, 60}, 36, kLabel,
         eng::TextAlign::MiddleLeft);
    return row;
}

// The on/off switch beside a slider: a button whose picture is the named icon.
eng::Image& switch_button(DialogBuild& b, eng::Object& parent, const std::string& name,
                          const std::string& icon_name, eng::Vec2 pos, std::function<void()> fn) {
    eng::Object& o = b.s.create(name, &parent);
    place(o, {0, 0.5f}, pos, {128, 64});
    // Fully transparent, but it is the raycast target: it gives the button its touch area, while
    // the pill seen on screen is a separate child.
    o.add<eng::Image>(eng::Color{1, 1, 1, 0}).raycast_target = true;
    o.add<eng::Button>().add_on_click(std::move(fn));
    // Returns the child picture and not the button, because the caller stores it in a Playarea
    // field as the image of the switch's state.
    return picture(b.s, o, icon_name, dialog_art::switch_pill(true), {0.5f, 0.5f}, {0, 0},
                   {128, 64});
}

}  // namespace

// The value labels are told what to show by their names; only the life icons, the kite note and
// the canvas are wired by hand.
void build_objective_dialog(DialogBuild& b) {
    eng::Scene& s = b.s;
    Playarea& play = b.play;
    eng::Object& can = modal(s, "Info_Can", 30, 0.55f);
    eng::Object& win =
        window(s, can, "Info_Window", "", {0.5f, 0.5f}, {0, 0}, {kRowWidth + 140, 880});
    // The window is given an empty title and the level label takes its place in the header. The
    // header is found by the window's name plus "_Header" and used at once, so both names must
    // change together.
    value_label(b, *win.find_child("Info_Window_Header"), "LVL_NO_TXT", {0.5f, 0.5f}, {0, 0},
                {900, 100}, 64, kGold);
    text(s, win, "Info_Objective", "YOUR OBJECTIVE", {0.5f, 1}, {0, -170}, {800, 50}, 34, kLabel);

    // The three rows stand at -260, -405 and -550: steps of 145 for a height of 130, which leaves
    // 15 between them.
    eng::Object& cut = objective_row(b, win, "Info_Kites", -260, dialog_art::kite_life_on(),
                                     {1, 1, 1, 1}, "KITES TO CUT");
    value_label(b, cut, "Kite_Target_Info", kValueAnchor, kValuePos, kValueSize, 84);
    eng::Object& time =
        objective_row(b, win, "Info_Time", -405, dialog_art::clock_face(), kLabel, "TIME LIMIT");
    value_label(b, time, "Time_Target_Info", kValueAnchor, kValuePos, kValueSize, 84);
    eng::Object& lives = objective_row(b, win, "Info_Lives", -550, dialog_art::kite_life_on(),
                                       {1, 1, 1, 1}, "KITES IN HAND");
    // Three icons, as many as kLifeIcons puts on the HUD; the two counts belong together. The
    // centres lie 250, 160 and 70 from the right edge, and index 0 is the leftmost.
    for (int i = 0; i < 3; ++i) {
        eng::Image& icon = picture(s, lives, "KiteLife_Info_Dialog_" + std::to_string(i),
                                   dialog_art::kite_life_on(), {1, 0.5f},
                                   {-250.0f + 90.0f * static_cast<float>(i), 0}, {80, 80});
        play.KiteLife_Info_Dialog.push_back(&icon);
    }

    // Which kite the level flies, when it is not the shop's choice.
    eng::Text& note = text(s, win, "Level_Kite_Note_TXT", "", {0.5f, 0}, {0, 205}, {kRowWidth, 50},
                           32, kGold, eng::TextAlign::MiddleCenter, false);
    // The behaviour sits on the very text it writes to; the text starts out empty.
    note.object().add<Level_Kite_Note>().Note_TXT = &note;
    // The button does not close the dialog itself: what follows the click is left to the
    // controller's method.
    button(s, win, "BT_Info_Dialog_OK", "PLAY", {0.5f, 0}, {0, 90}, {420, 120}, kGreen,
           Sounded(play, &Playarea::BT_Info_Dialog_OK), 56);
    play.Info_Can = &can;
}

// The controls come from tables of pointers to Playarea members: each loop makes the widget, ties
// it to a method and stores what was made in a field. Run it after build_tutorial, or the lesson
// lookup near the end finds nothing.
void build_pause_menu(DialogBuild& b) {
    eng::Scene& s = b.s;
    Playarea& play = b.play;
    eng::Object& can = modal(s, "Pause_Can", 50, 0.6f);
    eng::Object& win = window(s, can, "Pause_Window", "PAUSED", {0.5f, 0.5f}, {0, 0}, {1120, 900});

    // Sound, music and vibration switches.
    struct Toggle {
        const char* button;
        const char* icon;
        const char* caption;
        void (Playarea::*fn)();
        eng::Image* Playarea::*field;
    };
    const Toggle toggles[] = {
        {"Sound_BT", "Sound", "SOUND", &Playarea::Sound_BT, &Playarea::Sound},
        {"Music_BT", "Music", "MUSIC", &Playarea::Music_BT, &Playarea::Music},
        {"Vibrate_BT", "Vibrate", "VIBRATE", &Playarea::Vibrate_BT, &Playarea::Vibrate},
    };
    float x = -300;
    for (const Toggle& t : toggles) {
        // No picture is given here; the on and off pictures are handed to Playarea below. `fn` is
        // copied into the handler because the table is a local that is gone by the time of a
        // press. No click sound is added, unlike with Sounded.
        eng::Image& icon = icon_button(s, win, t.button, t.icon, nullptr, {0.5f, 1}, {x, -240}, 150,
                                       kTeal, [&play, fn = t.fn] { (play.*fn)(); });
        // Reads as play.*(t.field): the member that the table row names receives the icon's
        // address.
        play.*t.field = &icon;
        text(s, win, std::string(t.button) + "_Caption", t.caption, {0.5f, 1}, {x, -345}, {260, 44},
             30, kLabel);
        x += 300;
    }
    play.Sound_ON = dialog_art::speaker(true);
    play.Sound_OFF = dialog_art::speaker(false);
    play.Music_ON = dialog_art::music_note(true);
    play.Music_OFF = dialog_art::music_note(false);
    play.Vibrate_ON = dialog_art::vibrate(true);
    play.Vibrate_OFF = dialog_art::vibrate(false);

    // The three volumes, each with its on/off switch.
    struct Volume {
        const char* name;
        const char* caption;
        const char* switch_name;
        const char* icon;
        eng::Slider* Playarea::*slider;
        eng::Image* Playarea::*icon_field;
        void (Playarea::*apply)();
        void (Playarea::*flip)();
    };
    const Volume volumes[] = {
        {"Music_Slider", "MUSIC", "BT_Music_Button_OnOff", "BG_Music_BT", &Playarea::Music_Slider,
         &Playarea::BG_Music_BT, &Playarea::BT_Music_Slider_Value_Set,
         &Playarea::BT_Music_Button_OnOff},
        {"TapSound_Slider", "TAPS", "BT_TapSound_Button_OnOff", "Tap_Sound_BT",
         &Playarea::TapSound_Slider, &Playarea::Tap_Sound_BT,
         &Playarea::BT_TapSound_Slider_Value_Set, &Playarea::BT_TapSound_Button_OnOff},
        {"Game_Sound_Slider", "GAME SOUND", "BT_GameSound_Button_OnOff", "GameplaySound_BT",
         &Playarea::Game_Sound_Slider, &Playarea::GameplaySound_BT,
         &Playarea::BT_Sound_Slider_Value_Set, &Playarea::BT_GameSound_Button_OnOff},
    };
    // Rows 96 high every 112 leave 16 between them. The last is centred at -674 and ends at -722,
    // 48 above the action buttons, whose tops are at -770.
    float y = -450;
    for (const Volume& v : volumes) {
        eng::Object& row =
            panel(s, win, std::string(v.name) + "_Row", {0.5f, 1}, {0, y}, {980, 96}, kInset, 24);
        text(s, row, std::string(v.name) + "_Caption", v.caption, {0, 0.5f}, {140, 0}, {240, 50},
             30, kLabel, eng::TextAlign::MiddleLeft);
        // The handle's centre travels the whole track, so at full it stands half its
        // width past the track's end: the track stops that far short of the switch.
        play.*v.slider = &slider(s, row, v.name, {0, 0.5f}, {540, 0}, {460, 64}, kOrange,
                                 [&play, fn = v.apply] { (play.*fn)(); });
        // The switch spans 831 to 959 in a row 980 wide, and the slider's box ends at 770. The
        // switch clicks through Sounded, while the slider calls its method without the click
        // sound.
        play.*v.icon_field =
            &switch_button(b, row, v.switch_name, v.icon, {895, 0}, Sounded(play, v.flip));
        y -= 112;
    }
    play.Button_ON_img = dialog_art::switch_pill(true);
    play.Button_OFF_img = dialog_art::switch_pill(false);

    // The way on: back to the game, again, home, or the layout editor.
    struct Action {
        const char* name;
        const char* caption;
        eng::Color colour;
        void (Playarea::*fn)();
    };
    const Action actions[] = {
        {"BT_Resume", "RESUME", kGreen, &Playarea::BT_Resume},
        {"BT_Restart", "RESTART", kTeal, &Playarea::BT_Restart},
        {"BT_Home", "HOME", kRed, &Playarea::BT_Home},
        {"Change_Control_Position", "CONTROLS", kSlate, &Playarea::Change_Control_Position},
    };
    // Four buttons of 236 every 254 stand at -381, -127, 127 and 381, centred as a group with gaps
    // of 18. A fifth needs a new start and step.
    x = -381;
    for (const Action& a : actions) {
        button(s, win, a.name, a.caption, {0.5f, 0}, {x, 80}, {236, 100}, a.colour,
               Sounded(play, a.fn), 38);
        x += 254;
    }
    // The fight lesson again, on the game itself.
    eng::Object* lesson_obj = s.find_any("Fight_Tutorial");
    // Null when the lesson's object or its component is not in the scene; the button is still made
    // and then only resumes the game.
    Fight_Tutorial* lesson = lesson_obj ? lesson_obj->get<Fight_Tutorial>() : nullptr;
    button(
        s, win, "BT_Fight_Tutorial", "HOW TO FIGHT", {1, 1}, {-190, -50}, {320, 76}, kOrange,
        [&play, lesson] {
            // The menu is left before the lesson begins, since the lesson takes place on the game
            // and not under the pause menu.
            play.BT_ButtonSound();
            play.BT_Resume();
            if (lesson) lesson->Begin();
        },
        32);
    play.Pause_Can = &can;
}

// A plain canvas at order 20: above the touch controls at 1, but below the objective dialog at 30
// and the pause menu at 50.
void build_respawn_dialog(DialogBuild& b) {
    eng::Scene& s = b.s;
    eng::Object& can = canvas(s, "Respawning_Wait_Dialog", 20, false);
    eng::Object& pill =
        panel(s, can, "Respawning_Panel", {0.5f, 0.5f}, {0, 120}, {980, 190}, kWindow, 95);
    picture(s, pill, "Respawning_Kite", dialog_art::kite_life_on(), {0, 0.5f}, {110, 0},
            {120, 120});
    // The size tag sets the words at 50 and leaves the count at the label's own 64. The box starts
    // at 170 from the pill's left edge, just where the kite picture ends.
    eng::Text& t = text(s, pill, "Respawning_info_TXT", "<size=50>RE-FLYING IN</size> 4 SECONDS",
                        {0.5f, 0.5f}, {70, 0}, {780, 150}, 64, kGold);
    b.play.Respawning_Wait_Dialog = &can;
    b.play.Respawning_info_TXT = &t;
    // The camera gets the same two pointers as Playarea, so both work on one dialog; without a
    // camera only Playarea holds them.
    if (b.camera) {
        b.camera->Respawning_Wait_Dialog = &can;
        b.camera->Respawning_info_TXT = &t;
    }
}

void build_rate_prompt(DialogBuild& b) {
    eng::Scene& s = b.s;
    Playarea& play = b.play;
    // Order 55 puts the prompt over the result panels at 40, the reward at 45 and the pause menu
    // at 50, but under the layout editor at 60.
    eng::Object& can = modal(s, "RateUS_Can", 55, 0.6f);
    eng::Object& win =
        window(s, can, "RateUS_Window", "RATE US", {0.5f, 0.5f}, {0, 0}, {940, 560}, kGold);
    text(s, win, "RateUS_Info_TXT", "HEY, ENJOYING KITE GAME?", {0.5f, 0.5f}, {0, 60}, {860, 80},
         50);
    text(s, win, "RateUS_Line", "Your stars help other flyers find the roofs.", {0.5f, 0.5f},
         {0, -20}, {860, 60}, 32, kLabel, eng::TextAlign::MiddleCenter, false);
    auto close = sounded_close(play, can);
    button(s, win, "BT_RateUS_Later", "LATER", {0.5f, 0}, {-200, 90}, {320, 110}, kSlate, close);
    button(s, win, "BT_RateUS_Now", "RATE NOW", {0.5f, 0}, {200, 90}, {320, 110}, kGreen, close);
    play.RateUS_Can = &can;
}
