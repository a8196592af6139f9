#include "state/Loading_Script.h"

#include "platform/core/engine.h"
#include "platform/net/multiplayer_client.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"
#include "state/PrefKeys.h"
#include "state/sound_cues.h"

namespace {

// Steps of the bar; a held scene becomes active when it reaches this.
constexpr float kFullBar = 99;
// The wait between steps: shorter than any frame, so in practice one step a frame.
constexpr double kStepWait = 0.003;

}  // namespace

void Loading_Script::on_enabled() {
    if (routed_) return;
    routed_ = true;
    eng::Engine* e = eng::Engine::current();
    eng::PrefStore& p = eng::prefs();
    if (e) e->time().set_time_scale(1);
    if (p.get_int(keys::MUSIC) == 0) SoundCues::play_menu_music();

    if (p.get_int(keys::CHK_HOME) == 1) {
        if (e) async = e->load_scene_async("HomeScreen");  // may become active as soon as it loads
    } else if (p.get_int(keys::ONLINE_MODE) == 0) {
        if (e) {
            async = e->load_scene_async("PlayArea");
            async->allow_activation = false;
        }
    } else if (p.get_int(keys::OFFLINE_ROOM_JOIN) == 1) {
        if (e) {
            async = e->load_scene_async("PlayArea_OfflineRoom");
            async->allow_activation = false;
        }
    } else {
        // Through the room service, so both players' clients change scene together.
        eng::multiplayer().load_level("PlayArea_IND_Online");
    }
    p.set_int(keys::CHK_HOME, 0);
    eng::start_sequence(*this, Delay_Progress());
}

eng::Task Loading_Script::Delay_Progress() {
    while (counter < kFullBar) {
        co_await eng::wait(kStepWait);
        counter += 1;
    }
    eng::PrefStore& p = eng::prefs();
    if (p.get_int(keys::ONLINE_MODE) == 0 || p.get_int(keys::OFFLINE_ROOM_JOIN) == 1) {
        if (async) async->allow_activation = true;
        p.set_int(keys::ONLINE_MODE, 0);
    }
}

void Loading_Script::on_late_frame() {
    if (Fill_Bar) Fill_Bar->fill_amount = counter / 100.0f;
}
