#include "flight/kite_cut_detection.h"

#include <algorithm>

#include "flight/AI_FlyingKite.h"
#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/device/vibration.h"
#include "platform/physics/collider.h"
#include "platform/prefs/pref_store.h"
#include "presentation/Sound_Manager.h"
#include "state/PrefKeys.h"
#include "state/play_flags.h"

namespace {

std::vector<kite_cut_detection*>& live_detectors() {
    static std::vector<kite_cut_detection*> all;
    return all;
}

// The run's sound manager, when the "SOUND" object is there.
Sound_Manager* sound() {
    eng::Engine* e = eng::Engine::current();
    if (!e || !e->find("SOUND")) return nullptr;
    return Sound_Manager::instance;
}

}  // namespace

kite_cut_detection::kite_cut_detection() {
    live_detectors().push_back(this);
}

kite_cut_detection::~kite_cut_detection() {
    std::erase(live_detectors(), this);
}

void kite_cut_detection::Forget(const AI_FlyingKite* kite) {
    for (kite_cut_detection* d : live_detectors())
        if (d->AI_Kite == kite) d->AI_Kite = nullptr;
}

bool kite_cut_detection::Player_Wins(float line_distance, float val_dhil, float val_khech,
                                     float ai_strength) {
    return line_distance * 5 < kLongestFightMetres &&
           (val_dhil >= ai_strength || val_khech >= ai_strength);
}

void kite_cut_detection::Mobile_Vibrate() {
    if (eng::prefs().get_int(keys::VIBRATE) == 0) eng::vibrate();
}

void kite_cut_detection::show_spark(bool on) {
    if (Player_Camera* cam = Player_Camera::instance)
        if (cam->SparkParticle) cam->SparkParticle->set_active(on);
}

void kite_cut_detection::on_frame() {
    // The kite went without its line: the line's detector goes too.
    if (!AI_Kite) eng::Engine::current()->destroy(object());
}

void kite_cut_detection::on_trigger_enter(eng::Collider& other) {
    if (!AI_Kite || other.object().tag() != "Player") return;
    if (AI_Kite->AI_Patch != 0 || PlayFlags::CHK_ALERT_OPEN != 0) return;
    // A kite already locked with another line, or already lost, starts no new fight:
    // two fights at once would drain the bar twice and could revive a falling kite.
    if (FlyingKite::KitePatch != 0 || PlayFlags::CHK_GameOver != 0 || Player_Camera::Health <= 0)
        return;
    Mobile_Vibrate();
    if (eng::prefs().get_int(keys::OFFLINE_ROOM_JOIN) == 0) show_spark(true);
    FlyingKite::KitePatch = 1;
    AI_Kite->AI_Patch = 1;
    eng::start_sequence(*this, Wait_Cuting());
}

eng::Task kite_cut_detection::Wait_Cuting() {
    co_await eng::wait(kStepSeconds);
    for (int i = 0; i < 3; ++i) {
        Mobile_Vibrate();
        // The bar reads 100, 75, 50, 25 over the fight.
        if (Player_Camera::Health > 10) Player_Camera::Health -= kHealthPerStep;
        co_await eng::wait(kStepSeconds);
    }
    resolve();
}

void kite_cut_detection::resolve() {
    // A kite cut meanwhile (or gone) ends the fight here; the flags keep their values.
    if (!AI_Kite || AI_Kite->KiteCut) return;
    show_spark(false);
    Mobile_Vibrate();
    if (Player_Wins(Player_Camera::distance, FlyingKite::Val_Dhil, FlyingKite::Val_Khech,
                    AI_Kite->AI_DhilKhech_Speed)) {
        Player_Camera::Health = 100;
        AI_Kite->KiteCut = true;
        Player_Camera::TotalKite_Cutting += 1;
        if (Sound_Manager* sm = sound()) sm->KaipoChe_Sound();
        FlyingKite::KitePatch = 0;
    } else {
        // The patch flag stays set until the play controller resets the kite.
        PlayFlags::CHK_GameOver = 1;
        Player_Camera::Health = 0;
        if (Sound_Manager* sm = sound()) sm->Bhaibhai_Sound();
    }
    AI_Kite->AI_Patch = 0;
}
