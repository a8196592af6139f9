/*
 * Shows the dialog at once and leaves its hiding to the current engine's scheduler; the callback
 * captures nothing, so it depends on no caller state.
 */
#include "ads/Loading_Popup.h"

#include "platform/core/engine.h"
#include "platform/device/progress_dialog.h"

void Show_Loading_Popup(eng::Component& owner) {
    eng::ProgressDialog::show("ads loading...");
    if (eng::Engine* e = eng::Engine::current())
        e->scheduler().add_timer(
            owner, [] { eng::ProgressDialog::hide(); }, 1.0, 0);
}
