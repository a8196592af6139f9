// The play HUD's additions (level number, clock, lives, pause and help buttons),
// the touch-controls canvas and the first-play tutorial card.
#include "flight/Player_Camera.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/Fight_Tutorial.h"
#include "play/Playarea.h"
#include "scenes/art/ui_art.h"
#include "scenes/play_build.h"
#include "scenes/play_dialogs_art.h"
#include "scenes/play_dialogs_parts.h"
#include "scenes/play_dialogs_ui.h"

using namespace dialog_ui;

namespace {

// Most lives a level gives; one icon each.
constexpr int kLifeIcons = 3;
// The turn buttons: their size, and their centres' height, on the controls' floor.
constexpr float kRotateSize = 150;
// Half of 150 is 75, so the centre sits 75 above the floor and the button's lower edge rests right
// on it; a change of size keeps that true.
constexpr float kRotateY = kControlsFloor + kRotateSize / 2;

// A round button with an arrow that turns the kite while it is held.
eng::Object& rotate_button(DialogBuild& b, eng::Object& parent, const std::string& name,
                           eng::Vec2 pos, float arrow_turn, void (Player_Camera::*press)(),
                           void (Player_Camera::*release)()) {
    // The handlers copy this pointer instead of capturing `b`, so a press long after building does
    // not lean on the build struct. It may be null.
    Player_Camera* cam = b.camera;
    eng::Button& bt = eng::ui::button(b.s, parent, name, {1, 0}, pos, {kRotateSize, kRotateSize},
                                      {0.55f, 0.4f, 0.85f, 0.9f}, 0, nullptr);
    eng::Object& o = bt.object();
    o.get<eng::Image>()->texture = art::disc_texture();
    // The turn starts on the press, not on a click, because it has to last as long as the button
    // is held. Without a camera the button does nothing.
    bt.add_on_down([cam, press] {
        if (cam) (cam->*press)();
    });
    // The partner of the press handler: `release` is what ends the turn that `press` began, so the
    // two must be passed as a matching pair.
    bt.add_on_up([cam, release] {
        if (cam) (cam->*release)();
    });
    eng::ui::image(b.s, o, name + "_Rim", art::ring_texture(0.08f), {0.5f, 0.5f}, {0, 0},
                   {kRotateSize, kRotateSize}, {1, 1, 1, 0.7f});
    eng::Image& arrow =
        picture(b.s, o, name + "_Arrow", art::arrow_texture(), {0.5f, 0.5f}, {0, 0}, {70, 70});
    // One arrow texture serves both directions: the caller passes 90 for left and -90 for right.
    // Only the arrow's own object turns; the disc and rim stay as they are.
    arrow.object().set_local_euler({0, 0, arrow_turn});
    return o;
}

}  // namespace

// Besides filling Playarea's fields, this sets the four button pointers in `b` that the layout
// editor reads. It must run before build_layout_editor, which leaves out a control whose pointer
// is null.
void build_hud_additions(DialogBuild& b) {
    Playarea& play = b.play;
    eng::Scene& s = b.s;
    // Without a HUD the read-outs and the pause and help buttons are not made, and their pointers
    // stay null. The life pictures and the touch controls below are still set up.
    if (b.hud) {
        eng::Object& hud = *b.hud;
        // Level number, left of the cut counter.
        eng::Object& lvl =
            panel(s, hud, "Level_NO_For_LVL", {0.5f, 1}, {-270, -88}, {200, 120}, kHudPanel, 24);
        text(s, lvl, "Level_Label", "LEVEL", {0.5f, 1}, {0, -24}, {180, 36}, 26, kLabel);
        // The object's name picks the value this label shows, so renaming it changes its content
        // and not just its place in the scene.
        value_label(b, lvl, "LVL_NO_TXT_GAMEPLAY", {0.5f, 0.5f}, {0, -14}, {180, 80}, 60, kGold);
        play.Level_NO_For_LVL = &lvl;

        // The clock, right of the cut counter.
        eng::Object& clock =
            panel(s, hud, "Timer_Obj_For_LVL", {0.5f, 1}, {300, -88}, {280, 120}, kHudPanel, 24);
        picture(s, clock, "Timer_Icon", dialog_art::clock_face(), {0, 0.5f}, {52, -12}, {64, 64},
                kLabel);
        text(s, clock, "Timer_Label", "TIME", {0.5f, 1}, {30, -24}, {200, 36}, 26, kLabel);
        play.Timer_TXT =
            &text(s, clock, "Timer_TXT", "02:10", {0.5f, 0.5f}, {34, -14}, {200, 80}, 60);
        play.Timer_Obj_For_LVL = &clock;

        // Lives, under the reset button: one kite per life.
        eng::Object& lives =
            panel(s, hud, "KiteLife_Obj_For_LVL", {1, 1}, {-197, -290}, {330, 130}, kHudPanel, 24);
        // The centres fall at -90, 0 and 90, so the row is centred on the panel; icons of 72 leave
        // gaps of 18.
        for (int i = 0; i < kLifeIcons; ++i) {
            eng::Image& icon =
                picture(s, lives, "KiteLife_" + std::to_string(i), dialog_art::kite_life_on(),
                        {0.5f, 1}, {-90.0f + 90.0f * static_cast<float>(i), -48}, {72, 72});
            // Icons are appended from left to right, so index 0 is the leftmost. A second build on
            // the same Playarea would append three more.
            play.KiteLife.push_back(&icon);
        }
        play.Kite_Life_TXT = &text(s, lives, "Kite_Life_TXT", "1 KITE REMAINING", {0.5f, 0},
                                   {0, 24}, {310, 32}, 22, kLabel);
        play.KiteLife_Obj_For_LVL = &lives;

        // Pause, left of the reset button (the icon's parent is the button).
        b.pause_button = icon_button(s, hud, "BT_Pause", "BT_Pause_Icon", dialog_art::pause_bars(),
                                     {1, 1}, {-300, -73}, 92, kSlate.with_alpha(0.92f),
                                     Sounded(play, &Playarea::BT_Pause))
                             .object()
                             .parent();

        // Help: shows the tutorial card again.
        eng::Button& help = button(
            s, hud, "Tutorial_BT", "?", {1, 1}, {-82, -420}, {92, 92}, kTeal.with_alpha(0.92f),
            [&play] {
                play.BT_ButtonSound();
                // Looked up at the click and not while building, because build_tutorial sets
                // Tutorial_Obj on its own; while it is null only the sound plays.
                if (play.Tutorial_Obj) play.Tutorial_Obj->set_active(true);
            },
            56);
        b.tutorial_button = &help.object();
    }
    play.KiteLife_ON = dialog_art::kite_life_on();
    play.KiteLife_Off = dialog_art::kite_life_off();

    // The touch controls get a canvas of their own, so that an end screen can switch
    // them off without touching the read-outs.
    eng::Object& controls = canvas(s, "Joystic_Can", 1, true);
    // These controls were made earlier by the play scene's builders and are moved here, so
    // switching this one canvas off takes them along with the turn buttons. Each may be missing.
    for (eng::Object* o : {b.made.joystick, b.made.dhil, b.made.khech})
        if (o) o->set_parent(&controls);
    // The centres at -650 and -480 are 170 apart; with buttons 150 wide that leaves 20 between the
    // two.
    b.rotate_left =
        &rotate_button(b, controls, "EVE_Rotate_Left", {-650, kRotateY}, 90,
                       &Player_Camera::EVE_Rotate_Left, &Player_Camera::EVE_Rotate_Left_STOP);
    b.rotate_right =
        &rotate_button(b, controls, "EVE_Rotate_Right", {-480, kRotateY}, -90,
                       &Player_Camera::EVE_Rotate_Right, &Player_Camera::EVE_Rotate_Right_STOP);
    play.Joystic_Can = &controls;
}

// Builds both the help card and the step-by-step fight lesson. It has to run before
// build_pause_menu, which looks the lesson up by its object name.
void build_tutorial(DialogBuild& b) {
    eng::Scene& s = b.s;
    Playarea& play = b.play;
    eng::Object& can = modal(s, "Tutorial_Obj", 35, 0.6f);
    // Wide enough for the touch and the keyboard way of each action on one line.
    eng::Object& win =
        window(s, can, "Tutorial_Window", "HOW TO FLY", {0.5f, 0.5f}, {0, 0}, {1500, 920}, kGold);
    struct Row {
        const char* name;
        const char* word;
        eng::Color colour;
        const char* line;
    };
    const eng::Color purple{0.55f, 0.4f, 0.85f, 1};
    const Row rows[] = {
        {"Tutorial_Dhil", "DHIL", kOrange, "Tap DHIL, swipe up or press \u2191 to let line out"},
        {"Tutorial_Khech", "KHECH", kTeal, "Tap KHECH, swipe down or press \u2193 to pull line in"},
        {"Tutorial_Steer", "STEER", purple, "Drag the joystick, or W/A/S/D (Shift + arrows)"},
        {"Tutorial_Turn", "TURN", purple, "Hold \u25C0 or \u25B6 to turn the kite round"},
        {"Tutorial_Patch", "PATCH", kRed, "Cross a kite's line, then tap fast to cut it!"},
        {"Tutorial_Pause", "PAUSE", kSlate, "Escape or the pause button opens the pause menu"},
    };
    // Rows 88 high every 98 leave gaps of 10. The sixth is centred at -680 and ends at -724, while
    // the button below starts at -788, so a seventh row would run into it.
    float y = -190;
    for (const Row& r : rows) {
        eng::Object& row = panel(s, win, r.name, {0.5f, 1}, {0, y}, {1420, 88}, kInset, 22);
        eng::Object& tag = panel(s, row, std::string(r.name) + "_Tag", {0, 0.5f}, {110, 0},
                                 {190, 66}, r.colour, 33);
        text(s, tag, std::string(r.name) + "_Word", r.word, {0.5f, 0.5f}, {0, 0}, {190, 66}, 32);
        // The box is centred at 800 and 1160 wide, so the text starts at 220, just past the tag's
        // right edge at 205.
        text(s, row, std::string(r.name) + "_Line", r.line, {0, 0.5f}, {800, 0}, {1160, 80}, 34,
             {1, 1, 1, 1}, eng::TextAlign::MiddleLeft, false);
        y -= 98;
    }
    button(s, win, "BT_Tutorial_OK", "GOT IT", {0.5f, 0}, {0, 80}, {380, 104}, kGreen,
           sounded_close(play, can));
    play.Tutorial_Obj = &can;

    // The fight lesson's cards: over the game, not blocking it, above the controls.
    eng::Object& steps = canvas(s, "Fight_Tutorial_Can", 34, true);
    // The lesson sits on an object beside the card, not on it, so hiding the card does not switch
    // off the object that carries the lesson.
    auto& lesson = s.create("Fight_Tutorial", &steps).add<Fight_Tutorial>();
    eng::Object& card =
        panel(s, steps, "Fight_Tutorial_Card", {0.5f, 0}, {0, 330}, {1400, 170}, kWindow, 30);
    lesson.Step_TXT = &text(s, card, "Fight_Tutorial_Step_TXT", "", {0, 1}, {530, -40}, {1020, 56},
                            40, kGold, eng::TextAlign::MiddleLeft);
    lesson.Line_TXT = &text(s, card, "Fight_Tutorial_Line_TXT", "", {0, 0}, {530, 50}, {1020, 56},
                            28, {1, 1, 1, 1}, eng::TextAlign::MiddleLeft, false);
    // Both captured references name objects that outlive this function, the controller and a
    // component held by the scene, so the handler can use them later.
    eng::Button& next = button(s, card, "BT_Next_Step", "NEXT", {1, 0.5f}, {-150, 0}, {240, 96},
                               kGreen, [&play, &lesson] {
                                   play.BT_ButtonSound();
                                   lesson.BT_Next_Step();
                               });
    // The caption is found by the button's name plus "_Label"; renaming the button without this
    // lookup leaves Next_Caption unset.
    if (eng::Object* caption = next.object().find_child("BT_Next_Step_Label"))
        lesson.Next_Caption = caption->get<eng::Text>();
    // The card starts hidden; the lesson holds a pointer to it, so it can be shown without a
    // search by name.
    card.set_active(false);
    lesson.Card = &card;
}
