// Playarea: the game clock, the lives display, the re-flying countdown after a lost
// kite, the pause menu and the objective dialog.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/Playarea.h"
#include "play/play_ads.h"
#include "presentation/audio_settings.h"

std::string Playarea::Clock_Text(float t) {
    t = std::max(t, 0.0f);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(std::floor(t / 60)),
                  static_cast<int>(std::fmod(t, 60.0f)));
    return buf;
}

void Playarea::run_clock() {
    if (!level_mode() && !ai_room()) return;
    // The how-to-fly card covers the screen: a level's clock waits while it is read.
    // The AI room's clock runs on, as it does through a pause.
    const bool help_open = Tutorial_Obj && Tutorial_Obj->active_in_hierarchy();
    if (timeLeft > 0 && ((CHK_ALERT_OPEN == 0 && !help_open) || ai_room())) {
        const auto dt = static_cast<float>(eng::Engine::current()->time().delta());
        timeLeft -= dt;
        timeCount += dt;
    }
    // The last frame's step can overshoot below zero; the display stops at 00:00.
    const float shown = std::max(timeLeft, 0.0f);
    minutes = std::floor(shown / 60);
    seconds = std::fmod(shown, 60.0f);
    if (Timer_TXT) Timer_TXT->set_text(Clock_Text(shown));
}

void Playarea::show_lives() {
    if (Kite_Life_TXT)
        Kite_Life_TXT->set_text(std::to_string(LVL_MODE_KITE_LIFE) + " KITE REMAINING");
    for (size_t i = 0; i < KiteLife.size(); ++i) {
        const Picture& pic = static_cast<int>(i) < LVL_MODE_KITE_LIFE ? KiteLife_ON : KiteLife_Off;
        if (KiteLife[i]) KiteLife[i]->texture = pic;
        if (i < KiteLife_Info_Dialog.size() && KiteLife_Info_Dialog[i])
            KiteLife_Info_Dialog[i]->texture = pic;
    }
}

eng::Task Playarea::WaitFor_Life() {
    while (true) {
        if (Respawning_info_TXT)
            Respawning_info_TXT->set_text("<size=50>RE-FLYING IN</size> " +
                                          std::to_string(Respan_Delay_TIME) + " SECONDS");
        co_await eng::wait(1);
        Respan_Delay_TIME -= 1;
        if (Respan_Delay_TIME <= 0) break;
    }
    show(Respawning_Wait_Dialog, false);
    KiteLife_Increase();
}

void Playarea::KiteLife_Increase() {
    Player_Camera::Health = 100;
    // The kite refuses a reset while it is still marked as patched.
    FlyingKite::KitePatch = 0;
    CHK_GameOver = 0;
    release_alert();
    Player_Camera* cam = Player_Camera::instance;
    if (cam && cam->LookObj)
        if (auto* kite = cam->LookObj->get<FlyingKite>()) kite->Reset_Kite();
}

void Playarea::release_alert() {
    // A countdown or revival that ends under the pause menu leaves the menu its block
    // (the clock stays stopped while it shows) and gives resume nothing to put back:
    // the block it saved was the one ending now.
    if (paused_) {
        alert_before_pause_ = 0;
        if (ai_room()) CHK_ALERT_OPEN = 0;  // the room's pause blocks nothing
        return;
    }
    CHK_ALERT_OPEN = 0;
}

void Playarea::BT_Pause() {
    show(Pause_Can, true);
    eng::set_listener_volume(0);
    AudioSettings::set_play_area_music_volume(0);
    // A pause can open over the re-flying countdown or an end sequence (the back key
    // reaches it there); resume must hand those back their block, or the still-lost
    // kite or the reached target would start a second countdown or end sequence.
    // A second press while open keeps what the first one saved.
    if (!paused_) alert_before_pause_ = CHK_ALERT_OPEN;
    paused_ = true;
    if (!ai_room()) CHK_ALERT_OPEN = 1;
    CHK_PauseALERT_OPEN = 1;
    play_ads::Show_Banner_ADS();
    play_ads::ShowInterstitial();
}

void Playarea::BT_Resume() {
    show(Pause_Can, false);
    CheckSound_Music();
    CHK_ALERT_OPEN = alert_before_pause_;
    alert_before_pause_ = 0;
    paused_ = false;
    CHK_PauseALERT_OPEN = 0;
    play_ads::HideBanner_ADS();
}

void Playarea::BT_Info_Dialog_OK() {
    show(Info_Can, false);
    CHK_ALERT_OPEN = CHK_PauseALERT_OPEN = 0;
    play_ads::Hide_Native_ADS();
    play_ads::HideBanner_ADS();
    CheckSound_Music();
}
