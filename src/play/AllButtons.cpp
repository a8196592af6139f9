/*
 * Keeps two parallel lists of controls in step: places flow from the editor copies to the play
 * HUD, never back. Each copy's ItemDrag supplies the preference keys, with XDefault and YDefault
 * holding the captured scene place and X, Y and S the current state. The first enabling captures
 * those defaults if no earlier run did, and ResetPosition later reads them back.
 */
#include "play/AllButtons.h"

#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/rect_transform.h"
#include "play/ItemDrag.h"
#include "state/PrefKeys.h"

AllButtons* AllButtons::Instance = nullptr;

void AllButtons::on_created() {
    if (!Instance) Instance = this;
}

void AllButtons::on_destroyed() {
    if (Instance == this) Instance = nullptr;
}

void AllButtons::on_enabled() {
    if (enabled_once_) return;
    enabled_once_ = true;
    eng::PrefStore& p = eng::prefs();
    // Any nonzero value marks the capture as done; repeating it would replace the defaults with
    // places the player has dragged.
    if (p.get_int(keys::FirstTimeButton) == 0) {
        p.set_int(keys::FirstTimeButton, 100);
        // Nothing has moved the copies yet: their places are the scene's.
        for (eng::Object* copy : allBt) {
            auto* drag = copy ? copy->get<ItemDrag>() : nullptr;
            auto* rt = copy ? copy->get<eng::RectTransform>() : nullptr;
            if (!drag || !rt) continue;
            p.set_float(drag->key("XDefault"), rt->anchored_position.x);
            p.set_float(drag->key("YDefault"), rt->anchored_position.y);
        }
    }
    CheckGameplayBT_POSITION();
}

void AllButtons::CheckGameplayBT_POSITION() {
    if (Gameplay_allBt.empty()) return;
    for (size_t i = 0; i < allBt.size() && i < Gameplay_allBt.size(); ++i) {
        auto* from = allBt[i] ? allBt[i]->get<eng::RectTransform>() : nullptr;
        auto* to = Gameplay_allBt[i] ? Gameplay_allBt[i]->get<eng::RectTransform>() : nullptr;
        // Going through world space puts both pivots at one point even if the two rects have
        // different parents or anchors.
        if (from && to) to->set_world_pivot(from->world_pivot());
    }
}

void AllButtons::ResetPosition() {
    eng::PrefStore& p = eng::prefs();
    for (eng::Object* copy : allBt) {
        auto* drag = copy ? copy->get<ItemDrag>() : nullptr;
        auto* rt = copy ? copy->get<eng::RectTransform>() : nullptr;
        if (!drag || !rt) continue;
        rt->anchored_position = {p.get_float(drag->key("XDefault")),
                                 p.get_float(drag->key("YDefault"))};
        p.set_float(drag->key("X"), rt->anchored_position.x);
        p.set_float(drag->key("Y"), rt->anchored_position.y);
        // A reset leaves the copy's scale alone and just stores it as it is.
        p.set_float(drag->key("S"), copy->local_scale().x);
    }
    CheckGameplayBT_POSITION();
}
