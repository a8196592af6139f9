#include "state/BACK_PRESSED.h"

#include "platform/core/object.h"
#include "platform/input/input.h"
#include "state/sound_cues.h"

namespace {
bool shown(const eng::Object* o) {
    return o && o->active_in_hierarchy();
}
}  // namespace

void BACK_PRESSED::on_frame() {
    const bool back = eng::input().key_down(eng::Key::Escape);
    if (!back) return;
    bool any_dialog = false;
    for (eng::Object* d : All_Dialog_Obj) any_dialog = any_dialog || shown(d);
    if (!shown(Exit_Can) && shown(HomeScreen_Can) && !any_dialog) {
        if (Exit_Can) Exit_Can->set_active(true);
        BT_Sound();
        return;
    }
    if (shown(Exit_Can)) {
        Exit_Can->set_active(false);
        BT_Sound();
        return;
    }
    for (eng::Object* d : All_Dialog_Obj)
        if (shown(d)) {
            d->set_active(false);
            BT_Sound();
            return;
        }
}

void BACK_PRESSED::BT_Sound() {
    SoundCues::play_click();
}
