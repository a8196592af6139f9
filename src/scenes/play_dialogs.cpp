/*
 * Puts the play scene's dialogs together by calling their builders in turn, and offers helpers for
 * live labels and for button handlers that click before they act. build_play_dialogs bundles the
 * scene, controller, camera and HUD into one DialogBuild that every builder receives. The handlers
 * hold references, so the Playarea and the canvases must outlive the buttons.
 */
#include "scenes/play_dialogs.h"

#include "flight/Player_Camera.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"
#include "play/Playarea.h"
#include "presentation/TEXT_Update_LBL.h"
#include "scenes/play_build.h"
#include "scenes/play_dialogs_parts.h"
#include "scenes/play_dialogs_ui.h"

// `name` is both the object's name and the key its text is looked up by; when the lookup fails the
// label starts empty.
eng::Text& value_label(DialogBuild& b, eng::Object& parent, const std::string& name,
                       eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, float font, eng::Color c) {
    eng::Text& t = dialog_ui::text(b.s, parent, name, "", anchor, pos, size, font, c);
    // Right from the first frame, before the label's own update has run.
    std::string first;
    if (TEXT_Update_LBL::Text_For(name, &first)) t.set_text(first);
    t.object().add<TEXT_Update_LBL>();
    return t;
}

std::function<void()> Sounded(Playarea& play, void (Playarea::*fn)()) {
    return [&play, fn] {
        play.BT_ButtonSound();
        (play.*fn)();
    };
}

std::function<void()> sounded_close(Playarea& play, eng::Object& can) {
    return [&play, &can] {
        play.BT_ButtonSound();
        can.set_active(false);
    };
}

void build_play_dialogs(PlayBuild& made) {
    if (!made.play) return;
    DialogBuild b{made.scene, *made.play, made.camera, made.hud, made};
    made.play->Playarea_Can = b.hud;

    // Bottom to top: HUD additions, then each dialog on its own canvas above.
    build_hud_additions(b);
    build_respawn_dialog(b);
    build_objective_dialog(b);
    build_tutorial(b);
    build_results(b);
    build_pause_menu(b);
    build_rate_prompt(b);
    build_layout_editor(b);
}
