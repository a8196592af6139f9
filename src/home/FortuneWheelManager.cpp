#include "home/FortuneWheelManager.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <utility>

#include "home/FreeCoin_Enable_Disable.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/animation.h"
#include "platform/render/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_particle_burst.h"
#include "presentation/NEW_Reward_Kite_Reel.h"
#include "presentation/Sound_Manager.h"
#include "state/PrefKeys.h"

namespace {

// A stop "reaches" the spin's length within the clock's tolerance: 1/60 s frames
// summed in floats land a hair short of 6 and would otherwise stop a frame late.
constexpr float kStopTolerance = 1e-4f;

void Show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

}  // namespace

FortuneWheelManager::Prize FortuneWheelManager::Prize_Of(int stop_angle) {
    switch (stop_angle) {
        case -73:
            return {Prize::Kind::Coins, 500};
        case -148:
            return {Prize::Kind::Coins, 100};
        case -215:
            return {Prize::Kind::Reel, 0};
        case -288:
            return {Prize::Kind::Coins, 200};
        case 0:
            return {Prize::Kind::Kite, 0};
        default:
            return {Prize::Kind::Coins, 0};
    }
}

float FortuneWheelManager::Ease(float t) {
    return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
}

void FortuneWheelManager::on_created() {
    PreviousCoinsAmount = CurrentCoinsAmount;
    if (CurrentCoinsText) CurrentCoinsText->set_text(std::to_string(CurrentCoinsAmount));
}

void FortuneWheelManager::TurnWheel() {
    eng::PrefStore& p = eng::prefs();
    if (p.get_int(keys::TOTAL_SPIN) <= 0) return;
    currentLerpRotationTime = 0;
    sectorsAngles = {73, 148, 215, 288, 360};
    const float picked = sectorsAngles[static_cast<size_t>(eng::random().range(0, 5))];
    isStarted = true;
    finalAngle = -(picked + 360.0f * kSpinTurns);
    PreviousCoinsAmount = CurrentCoinsAmount;
    p.set_int(keys::TOTAL_SPIN, p.get_int(keys::TOTAL_SPIN) - 1);
    if (SoldOut_TXT) SoldOut_TXT->object().set_active(false);
}

const char* FortuneWheelManager::Idle_Hint() {
    eng::PrefStore& p = eng::prefs();
    if (p.get_int(keys::TOTAL_SPIN) > 0) return kHintSpin;
    // The spin video pays again once its cool-down is over; until then the next
    // spin is the day's free one.
    return p.get_float(keys::FREECOIN_ENABLE_TIME_3) > 0 ? kHintNoSpinWait : kHintNoSpinVideo;
}

void FortuneWheelManager::on_frame() {
    const bool can_spin = !isStarted && eng::prefs().get_int(keys::TOTAL_SPIN) > 0;
    if (!isStarted) {
        if (Spin_Hint_TXT && Spin_Hint_TXT->text() != Idle_Hint())
            Spin_Hint_TXT->set_text(Idle_Hint());
        // While the item-won panel is up the sector keeps showing what was won.
        const bool wheel_shown = Circle && Circle->active_in_hierarchy();
        const bool item_shown = Kite_Reel_Reward_Can && Kite_Reel_Reward_Can->active_self();
        if (wheel_shown && !item_shown) Show_Next_Prizes();
    }
    if (TurnButton) {
        TurnButton->set_interactable(can_spin);
        if (auto* img = TurnButton->object().get<eng::Image>())
            img->color = {1, 1, 1, can_spin ? 1.0f : 0.5f};
        if (auto* tween = TurnButton->object().get<eng::PulseTween>()) {
            if (can_spin && !tween->playing()) tween->play();
            if (!can_spin && tween->playing()) tween->pause();
        }
    }
    if (close_BT) close_BT->set_interactable(!isStarted);
    if (!isStarted) return;

    eng::Engine* e = eng::Engine::current();
    currentLerpRotationTime += e ? static_cast<float>(e->time().delta()) : 0.0f;
    if (currentLerpRotationTime + kStopTolerance >= kSpinSeconds) {
        Stop_Spin();
        return;
    }
    const float t = currentLerpRotationTime / kSpinSeconds;
    Set_Wheel_Angle(startAngle + (finalAngle - startAngle) * std::clamp(Ease(t), 0.0f, 1.0f));
}

void FortuneWheelManager::Stop_Spin() {
    currentLerpRotationTime = kSpinSeconds;
    isStarted = false;
    // t is 1 on the stopping frame: the wheel rests exactly on its final angle.
    Set_Wheel_Angle(finalAngle);
    startAngle = std::fmod(finalAngle, 360.0f);
    GiveAwardByAngle();
    eng::start_sequence(*this, HideCoinsDelta());
}

void FortuneWheelManager::Set_Wheel_Angle(float degrees) {
    if (Circle) Circle->set_local_euler({0, 0, degrees});
}

void FortuneWheelManager::GiveAwardByAngle() {
    const Prize prize = Prize_Of(static_cast<int>(startAngle));
    if (prize.kind == Prize::Kind::Coins) {
        TEMP_ENTER = false;
        RewardCoins(prize.coins);
        return;
    }
    TEMP_ENTER = true;
    const bool kite = prize.kind == Prize::Kind::Kite;
    Get_Kite_Reel_Reward(kite ? 1 : 2);
    std::clog << (kite ? "Kite" : "REEL") << "\n";
    if (!TEMP_ENTER) return;
    // Every item of that kind is owned already: the sector pays coins instead of
    // nothing (or of an earlier spin's prize), and says so.
    TEMP_ENTER = false;
    std::clog << "[wheel] every " << (kite ? "kite" : "reel") << " owned; paying " << kSoldOutCoins
              << " coins\n";
    RewardCoins(kSoldOutCoins);
    if (SoldOut_TXT) {
        SoldOut_TXT->set_text(kite ? "ALL KITES OWNED!" : "ALL REELS OWNED!");
        SoldOut_TXT->object().set_active(true);
    }
}

void FortuneWheelManager::RewardCoins(int awardCoins) {
    CurrentCoinsAmount = awardCoins;
    if (!CoinsDeltaText) return;
    CoinsDeltaText->set_text("+" + std::to_string(awardCoins));
    CoinsDeltaText->object().set_active(true);
}

int FortuneWheelManager::Next_Item(bool kite, int country) {
    eng::PrefStore& p = eng::prefs();
    for (int n = 1; n <= keys::kItemCount; ++n)
        if (p.get_int(kite ? keys::KITE_BUY(n, country) : keys::REEL_BUY(n, country)) == 0)
            return n;
    return 0;
}

std::shared_ptr<const eng::Texture> FortuneWheelManager::Item_Picture(bool kite, int country,
                                                                      int n) const {
    eng::Object* holder = kite ? Kite_Img : Reel_Img;
    auto* pictures = holder ? holder->get<NEW_Reward_Kite_Reel>() : nullptr;
    if (!pictures || n < 1) return nullptr;
    // Reels have one set of pictures for both countries, kept in the first list.
    const auto& list = (kite && country != 1) ? pictures->Kite_Texture_Img_Pakistan
                                              : pictures->Kite_Texture_Img_India;
    return static_cast<size_t>(n - 1) < list.size() ? list[n - 1] : nullptr;
}

void FortuneWheelManager::Show_Next_Prizes() {
    const int c = eng::prefs().get_int(keys::IND_PAK_MODE_SELECT);
    for (auto [kite, img] : {std::pair{true, Kite_Prize_Img}, {false, Reel_Prize_Img}}) {
        if (!img) continue;
        // With every item of the kind owned the sector pays coins; its picture stays.
        if (auto pic = Item_Picture(kite, c, Next_Item(kite, c))) img->texture = std::move(pic);
    }
}

void FortuneWheelManager::Get_Kite_Reel_Reward(int val) {
    eng::PrefStore& p = eng::prefs();
    const int c = p.get_int(keys::IND_PAK_MODE_SELECT);
    const bool kite = val == 1;
    Show(Kite_Img, kite);
    Show(Reel_Img, !kite);
    const int n = Next_Item(kite, c);
    if (n == 0 || !TEMP_ENTER) return;
    TEMP_ENTER = false;
    // Owned from now on; the kite or reel in use stays as it was.
    const std::string key = kite ? keys::KITE_BUY(n, c) : keys::REEL_BUY(n, c);
    p.set_int(key, 1);
    std::clog << key << "\n";
    // The panel opens before its picture is set: the picture component picks its
    // own picture the first time it is shown, and the won item must win.
    Show(Kite_Reel_Reward_Can, true);
    eng::Object* holder = kite ? Kite_Img : Reel_Img;
    auto* image = holder ? holder->get<eng::Image>() : nullptr;
    if (auto pic = Item_Picture(kite, c, n); pic && image) image->texture = std::move(pic);
    eng::Engine* e = eng::Engine::current();
    eng::Object* camera = e ? e->find("Main Camera") : nullptr;
    if (auto* enabler = camera ? camera->get<FreeCoin_Enable_Disable>() : nullptr)
        enabler->Check_All_Kite_Reel_Purchased_OR_NOT();
}

eng::Task FortuneWheelManager::HideCoinsDelta() {
    // Whether this stop opened the item panel is settled at the stop: closing the
    // panel within the next second must not turn the win into a coin payout.
    const bool item_won = Kite_Reel_Reward_Can && Kite_Reel_Reward_Can->active_self();
    co_await eng::wait(1.0);
    if (CoinsDeltaText) CoinsDeltaText->object().set_active(false);
    if (Sound_Manager* sm = Sound_Manager::Find()) sm->CoinCollect_Sound();
    if (item_won) co_return;
    if (Get_REWARD_Anim) {
        if (auto* label = Get_REWARD_Anim->object().get<eng::Text>())
            label->set_text("+" + std::to_string(CurrentCoinsAmount));
        Get_REWARD_Anim->play(kRewardClip);
    }
    if (Coin_Particle) Coin_Particle->play();
    eng::start_sequence(*this, Reward_Plus());
}

eng::Task FortuneWheelManager::Reward_Plus() {
    co_await eng::wait(1.0);
    eng::PrefStore& p = eng::prefs();
    p.set_int(keys::TOTAL_COIN, p.get_int(keys::TOTAL_COIN) + CurrentCoinsAmount);
}
