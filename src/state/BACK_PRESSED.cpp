#include "state/BACK_PRESSED.h"

#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/ui/closable_panel.h"
#include "state/sound_cues.h"

namespace {
bool shown(const eng::Object* o) {
    return o && o->active_in_hierarchy();
}
}  // namespace

void BACK_PRESSED::on_start() {
    // The exit panel goes first, then the dialogs by index: the order the key has
    // always closed them in when more than one is open.
    const int count = static_cast<int>(All_Dialog_Obj.size());
    make_closable(Exit_Can, count + 1);
    for (int i = 0; i < count; ++i)
        make_closable(All_Dialog_Obj[static_cast<size_t>(i)], count - i);
}

void BACK_PRESSED::make_closable(eng::Object* panel, int rank) {
    if (!panel || panel->get<eng::ClosablePanel>()) return;
    panel->add<eng::ClosablePanel>(
        [this, panel] {
            panel->set_active(false);
            BT_Sound();
        },
        rank);
}

void BACK_PRESSED::on_frame() {
    // Any open dialog, the exit panel included, took the key before this hook.
    if (!eng::input().key_down(eng::Key::Escape)) return;
    if (shown(Exit_Can) || !shown(HomeScreen_Can)) return;
    if (Exit_Can) Exit_Can->set_active(true);
    BT_Sound();
}

void BACK_PRESSED::BT_Sound() {
    SoundCues::play_click();
}
