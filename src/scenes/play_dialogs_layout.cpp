// The control layout editor: a dimmed screen with one draggable copy of every
// movable control, standing where the control stands, and the layout manager that
// moves the real controls after their copies.
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "play/AllButtons.h"
#include "play/ItemDrag.h"
#include "play/Playarea.h"
#include "scenes/art/ui_art.h"
#include "scenes/play_build.h"
#include "scenes/play_dialogs_parts.h"
#include "scenes/play_dialogs_ui.h"

using namespace dialog_ui;

namespace {

// A movable control: what its copy says, and its colour.
struct Movable {
    ItemDrag::ButtonId id;
    const char* caption;
    eng::Color colour;
    bool round;
};

const Movable kMovables[] = {
    {ItemDrag::ButtonId::Tutorial, "?", kTeal, true},
    {ItemDrag::ButtonId::Dhil, "DHIL", kOrange, true},
    {ItemDrag::ButtonId::Left, "TURN L", {0.55f, 0.4f, 0.85f, 1}, true},
    {ItemDrag::ButtonId::Right, "TURN R", {0.55f, 0.4f, 0.85f, 1}, true},
    {ItemDrag::ButtonId::Khecho, "KHECH", kTeal, true},
    {ItemDrag::ButtonId::Joystick, "JOYSTICK AREA", {0.3f, 0.5f, 0.9f, 1}, false},
    {ItemDrag::ButtonId::Score, "KITES CUT", kSlate, false},
    {ItemDrag::ButtonId::Reset, "RESET", kRed, false},
    {ItemDrag::ButtonId::Pause, "II", kSlate, true},
};

// The real control `id` stands for, as the HUD's builders handed it on (null if none).
eng::Object* control_of(const DialogBuild& b, ItemDrag::ButtonId id) {
    using Id = ItemDrag::ButtonId;
    switch (id) {
        case Id::Tutorial:
            return b.tutorial_button;
        case Id::Dhil:
            return b.made.dhil;
        case Id::Left:
            return b.rotate_left;
        case Id::Right:
            return b.rotate_right;
        case Id::Khecho:
            return b.made.khech;
        case Id::Joystick:
            return b.made.joystick;
        case Id::Score:
            return b.made.cut_panel;
        case Id::Reset:
            return b.made.reset;
        case Id::Pause:
            return b.pause_button;
    }
    return nullptr;
}

// A copy standing exactly where `real` stands: same anchors, pivot, place and size.
eng::Object& copy_of(DialogBuild& b, eng::Object& parent, const eng::Object& real,
                     const Movable& m) {
    eng::Object& o = b.s.create(std::string(ItemDrag::Name(m.id)) + "_ItemDrag", &parent);
    auto& rt = o.add<eng::RectTransform>();
    const auto* from = real.get<eng::RectTransform>();
    rt.anchor_min = from->anchor_min;
    rt.anchor_max = from->anchor_max;
    rt.pivot = from->pivot;
    rt.anchored_position = from->anchored_position;
    rt.size_delta = from->size_delta;
    auto& img = o.add<eng::Image>(m.colour.with_alpha(0.55f));
    if (m.round)
        img.texture = art::disc_texture();
    else
        img.corner_radius = 28;
    if (m.round)
        eng::ui::paint(eng::ui::spanning(b.s, o, o.name() + "_Edge"), {1, 1, 1, 0.85f},
                       art::ring_texture(0.06f));
    else
        eng::ui::paint(eng::ui::spanning(b.s, o, o.name() + "_Edge"), {1, 1, 1, 0.12f});
    eng::ui::write(eng::ui::spanning(b.s, o, o.name() + "_Label"), m.caption,
                   {.font = 30, .bold = true, .shadow = true, .wrap = false});
    o.add<ItemDrag>().btId = m.id;
    return o;
}

}  // namespace

void build_layout_editor(DialogBuild& b) {
    eng::Scene& s = b.s;
    Playarea& play = b.play;
    // Nearly opaque: the pause menu it opens from stays behind it.
    eng::Object& can = modal(s, "Control_POS_Change_Can", 60, 0.88f);
    // In the middle right, clear of every control's place.
    eng::Object& bar =
        panel(s, can, "Control_POS_Bar", {0.5f, 0.5f}, {170, 175}, {840, 290}, kWindow, 36, true);
    text(s, bar, "Control_POS_Title", "DRAG THE CONTROLS", {0.5f, 1}, {0, -52}, {800, 60}, 48,
         kGold);
    text(s, bar, "Control_POS_Line", "Put each one where your thumb wants it", {0.5f, 1}, {0, -110},
         {800, 50}, 30, kLabel, eng::TextAlign::MiddleCenter, false);

    std::vector<eng::Object*> copies, reals;
    for (const Movable& m : kMovables) {
        eng::Object* real = control_of(b, m.id);
        if (!real || !real->get<eng::RectTransform>()) continue;
        copies.push_back(&copy_of(b, can, *real, m));
        reals.push_back(real);
    }
    // The manager is the editor's last child, so that every copy has taken its stored
    // place (at its creation) before the manager first moves the real controls.
    auto& manager = s.create("AllButtons", &can).add<AllButtons>();
    manager.allBt = copies;
    manager.Gameplay_allBt = reals;

    AllButtons* mgr = &manager;
    button(
        s, bar, "ResetPosition", "RESET LAYOUT", {0.5f, 0}, {-190, 70}, {340, 100}, kRed,
        [&play, mgr] {
            play.BT_ButtonSound();
            mgr->ResetPosition();
        },
        38);
    button(s, bar, "BT_Control_POS_Done", "DONE", {0.5f, 0}, {190, 70}, {340, 100}, kGreen,
           sounded_close(play, can), 42);
    play.Control_POS_Change_Can = &can;
}
