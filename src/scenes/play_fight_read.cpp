/*
 * Creates the objects that tell a player about the fight and hands their pointers to three
 * components: Target_Marker, Line_Depth_Hint and Patch_Read. Nothing is updated here; markers
 * start hidden and texts hold placeholders until the components use them. The first two draw on a
 * shared layer of the HUD, while Patch_Read uses the camera's health bar and a canvas of its own.
 * build_play_hud has to run first, since it sets both `b.hud` and the camera's HealthBar_Obj.
 */
#include "scenes/play_fight_read.h"

#include "flight/Line_Depth_Hint.h"
#include "flight/Patch_Read.h"
#include "flight/Player_Camera.h"
#include "flight/Target_Marker.h"
#include "platform/core/scene.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/art/ui_art.h"
#include "scenes/play_build.h"
#include "scenes/play_dialogs_ui.h"

using namespace dialog_ui;

namespace {

const eng::Color kTargetColour{1, 0.9f, 0.25f, 1};
// Colours the strength track, so it shows wherever the orange fill does not reach.
const eng::Color kTheirColour{0.85f, 0.22f, 0.27f, 1};

// The component sits on its own object beside the bracket and the arrow, so hiding either of them
// does not switch off the object that holds it.
void build_target_marker(eng::Scene& s, eng::Object& layer) {
    eng::Object& o = s.create("Target_Marker", &layer);
    auto& m = o.add<Target_Marker>();
    // Anchored to the layer's lower-left corner, so its position is a plain offset from there. The
    // edge arrow and both depth hint objects are placed the same way.
    eng::Object& bracket = eng::ui::placed(s, layer, "Target_Bracket", {0, 0}, {0, 0}, {110, 110});
    picture(s, bracket, "Target_Bracket_Ring", art::ring_texture(0.07f), {0.5f, 0.5f}, {0, 0},
            {110, 110}, kTargetColour);
    m.Distance_TXT = &text(s, bracket, "Target_Distance_TXT", "0 M", {0.5f, 0}, {0, -26}, {220, 44},
                           34, kTargetColour);
    text(s, bracket, "Target_Label", "TARGET", {0.5f, 1}, {0, 24}, {220, 36}, 26, kTargetColour);
    bracket.set_active(false);
    m.Bracket = &bracket;

    eng::Object& edge = eng::ui::placed(s, layer, "Target_Edge_Arrow", {0, 0}, {0, 0}, {120, 120});
    // A separate object inside the edge marker, so that turning the arrow leaves the distance
    // text, a child of `edge`, upright.
    eng::Object& pointer =
        eng::ui::placed(s, edge, "Target_Edge_Pointer", {0.5f, 0.5f}, {0, 0}, {110, 110});
    picture(s, pointer, "Target_Edge_Pointer_Pic", art::arrow_texture(), {0.5f, 0.5f}, {0, 0},
            {90, 90}, kTargetColour);
    m.Edge_TXT = &text(s, edge, "Target_Edge_TXT", "0 M", {0.5f, 0.5f}, {0, -70}, {220, 40}, 30,
                       kTargetColour);
    edge.set_active(false);
    m.Edge_Arrow = &edge;
    m.Edge_Pointer = &pointer;
}

void build_depth_hint(eng::Scene& s, eng::Object& layer) {
    eng::Object& o = s.create("Line_Depth_Hint", &layer);
    auto& h = o.add<Line_Depth_Hint>();
    eng::Object& marker =
        panel(s, layer, "Depth_Hint_Marker", {0, 0}, {0, 0}, {360, 58}, {1, 1, 1, 0.85f}, 29);
    // Hands over the plate's image as well as its text, so the component can recolour the plate.
    // The text is near black because the plate starts almost white.
    h.Marker_Back = marker.get<eng::Image>();
    h.Marker_TXT = &text(s, marker, "Depth_Hint_TXT", "", {0.5f, 0.5f}, {0, 0}, {350, 54}, 30,
                         {0.05f, 0.07f, 0.12f, 1});
    marker.set_active(false);
    h.Marker = &marker;

    eng::Object& arrow = eng::ui::placed(s, layer, "Depth_Hint_Arrow", {0, 0}, {0, 0}, {70, 70});
    picture(s, arrow, "Depth_Hint_Arrow_Pic", art::arrow_texture(), {0.5f, 0.5f}, {0, 0}, {64, 64},
            {1, 1, 1, 0.95f});
    arrow.set_active(false);
    h.Steer_Arrow = &arrow;

    // In the world: drawn over the computer kite's own line, a little wider.
    eng::Object& stretch = s.create("Depth_Hint_Stretch");
    auto& line = stretch.add<eng::LineRenderer>();
    // Two points make one straight segment; their positions are not set here, and the object stays
    // inactive until there is a stretch to show.
    line.set_position_count(2);
    line.start_width = line.end_width = 0.22f;
    // Keeps the stretch visible from afar, where a width of 0.22 would shrink to less than 5
    // pixels.
    line.min_pixel_width = 5;
    line.sort_order = 2;
    stretch.set_active(false);
    h.Stretch = &line;
}

// Without a health bar the strength fields are left unset, but the "why" panel is still built.
// Outside the room that panel is centred 500 from the left edge and 920 wide, so it covers 40 to
// 960.
void build_patch_read(eng::Scene& s, Player_Camera& cam, bool room) {
    eng::Object* bar = cam.HealthBar_Obj;
    eng::Object& o = s.create("Patch_Read");
    auto& r = o.add<Patch_Read>();
    if (bar) {
        // Under the draining bar: the two strengths side by side.
        eng::Object& row =
            panel(s, *bar, "Patch_Strengths", {0.5f, 0}, {0, -52}, {760, 84}, kHudPanel, 20);
        // The row is a child of the bar and so shows and hides with it. Across its 760 units this
        // label takes 10 to 240, the track 250 to 510 and the other label 520 to 750, which leaves
        // gaps of 10.
        r.Patch_You_TXT = &text(s, row, "Patch_You_TXT", "YOU DHIL 10", {0, 0.5f}, {125, 0},
                                {230, 60}, 32, kGold, eng::TextAlign::MiddleLeft);
        eng::Object& track = panel(s, row, "Patch_Strength_Track", {0.5f, 0.5f}, {0, 0}, {260, 30},
                                   kTheirColour, 12);
        eng::Image& fill =
            eng::ui::paint(eng::ui::spanning(s, track, "Patch_Strength_Fill"), kOrange);
        fill.fill_method = eng::Image::FillMethod::Horizontal;
        // Half full agrees with the placeholder strengths, 10 against 10.
        fill.fill_amount = 0.5f;
        r.Strength_Fill = &fill;
        r.Patch_Them_TXT = &text(s, row, "Patch_Them_TXT", "10 DHIL", {1, 0.5f}, {-125, 0},
                                 {230, 60}, 32, kLabel, eng::TextAlign::MiddleRight);
    }
    // Its own canvas, over the end panels: the reason must outlive the HUD.
    eng::Object& can = canvas(s, "Patch_Why_Can", 48, true);
    // Beside the end panel of a level, which stands on the right; in the AI room, whose
    // score board holds the left column, at the top in the middle.
    eng::Object& why =
        panel(s, can, "Patch_Why_Obj", room ? eng::Vec2{0.5f, 1} : eng::Vec2{0, 1},
              room ? eng::Vec2{0, -300} : eng::Vec2{500, -420}, {920, 150}, kWindow, 30);
    r.Why_TXT = &text(s, why, "Patch_Why_TXT", "", {0.5f, 0.5f}, {0, 30}, {880, 60}, 44, kGold);
    r.Why_Next_TXT = &text(s, why, "Patch_Why_Next_TXT", "", {0.5f, 0.5f}, {0, -36}, {880, 50}, 25,
                           kLabel, eng::TextAlign::MiddleCenter, false);
    // Hides the panel alone. Its canvas was created active, so activating Why_Obj is enough to
    // show the reason.
    why.set_active(false);
    r.Why_Obj = &why;
}

}  // namespace

void build_fight_read(PlayBuild& b) {
    // With no HUD or no camera nothing is built at all, so the three builders can use both without
    // checking.
    if (!b.hud || !b.camera) return;
    eng::Scene& s = b.scene;
    // One layer of the HUD for the markers that follow kites across the screen.
    eng::Object& layer = eng::ui::spanning(s, *b.hud, "Fight_Read");
    build_target_marker(s, layer);
    build_depth_hint(s, layer);
    build_patch_read(s, *b.camera, b.ai_room);
}
