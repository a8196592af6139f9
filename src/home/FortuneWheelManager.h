// The fortune wheel: a spin costs one stored free spin, turns the wheel ten
// times plus one of five stop angles in 6 s with a smoother-step ease, and pays
// what the stop angle names: 500, 100 or 200 coins, a reel or a kite (the lowest
// one of the country not yet owned). Coins show as "+N" at the stop, pop up a
// second later and are credited a second after that.
//
// It lives on an object that stays active while the wheel's panel is closed, so
// that closing the panel right after the stop does not cancel the payout.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace eng {
class Animation;
class Button;
class Image;
class Object;
class Text;
class Texture;
class UiParticleBurst;
}  // namespace eng

class FortuneWheelManager : public eng::Behaviour {
  public:
    // Length of a spin, seconds.
    static constexpr float kSpinSeconds = 6.0f;
    // Whole turns every spin makes before its stop angle.
    static constexpr float kSpinTurns = 10.0f;
    // Coins an item stop pays when every item of that kind is owned already.
    static constexpr int kSoldOutCoins = 200;
    // The clip of Get_REWARD_Anim that pops the reward up.
    static constexpr const char* kRewardClip = "Get_Reward";

    // A spin is running.
    bool isStarted = false;
    // The five stop angles, degrees, rebuilt at every spin.
    std::vector<float> sectorsAngles;
    // Where the running spin ends and where it started (degrees; 0 before the first spin).
    float finalAngle = 0.0f;
    float startAngle = 0.0f;
    // Seconds since the spin started, capped at the spin's length.
    float currentLerpRotationTime = 0.0f;
    // The spin button; its image and attention loop follow whether a spin can start.
    eng::Button* TurnButton = nullptr;
    // The wheel graphic, turned about its z axis.
    eng::Object* Circle = nullptr;
    // "+N" at the stop on a coin prize.
    eng::Text* CoinsDeltaText = nullptr;
    // Shows CurrentCoinsAmount when the panel is created.
    eng::Text* CurrentCoinsText = nullptr;
    // Not used: a spin costs one free spin, never coins.
    int TurnCost = 300;
    // The last coin prize (its start value is set by the scene), and the one before.
    int CurrentCoinsAmount = 0;
    int PreviousCoinsAmount = 0;
    // The payout effects: a popping "+N" (an animation on a text) and flying coins.
    eng::Animation* Get_REWARD_Anim = nullptr;
    eng::UiParticleBurst* Coin_Particle = nullptr;
    // The item-won panel and the kite and reel pictures in it.
    eng::Object* Kite_Reel_Reward_Can = nullptr;
    eng::Object* Kite_Img = nullptr;
    eng::Object* Reel_Img = nullptr;
    // An item may still be granted in the current spin.
    bool TEMP_ENTER = false;
    // The wheel panel's close button; locked while the wheel turns.
    eng::Button* close_BT = nullptr;
    // Says why an item stop paid coins instead (optional; hidden otherwise).
    eng::Text* SoldOut_TXT = nullptr;
    // The pictures drawn in the kite and the reel sector (optional). Between spins
    // they show the very item a stop there would grant, from the item-won panel's
    // picture lists, so the wheel never promises another look than it pays.
    eng::Image* Kite_Prize_Img = nullptr;
    eng::Image* Reel_Prize_Img = nullptr;
    // The idle line of the result box (optional): the invitation to spin, or, with
    // no spins left, that there are none and how to get one.
    eng::Text* Spin_Hint_TXT = nullptr;

    // The idle line with spins left, and without (video ready, or cooling down).
    static constexpr const char* kHintSpin = "TAP SPIN TO WIN!";
    static constexpr const char* kHintNoSpinVideo = "NO SPINS LEFT! WATCH A VIDEO";
    static constexpr const char* kHintNoSpinWait = "NO SPINS LEFT! MORE TOMORROW";

    // Starts a spin if a free spin is left (bound to TurnButton).
    void TurnWheel();
    // Pays the prize the wheel stopped on.
    void GiveAwardByAngle();
    // Grants the lowest kite (1) or reel (2) of the country not yet owned.
    void Get_Kite_Reel_Reward(int val);
    // Puts the item each item sector would grant now into its picture.
    void Show_Next_Prizes();
    // Shows "+N" for a coin prize and remembers it for the payout.
    void RewardCoins(int awardCoins);
    // A second after the stop: hides "+N", then pops the coin reward up.
    eng::Task HideCoinsDelta();
    // A second later: credits the coins.
    eng::Task Reward_Plus();

    // What a stop angle pays, as GiveAwardByAngle reads it.
    struct Prize {
        enum class Kind { Coins, Reel, Kite } kind = Kind::Coins;
        int coins = 0;  // for Kind::Coins (0 for an angle of no sector)
    };
    // The prize of a stop angle (whole degrees, as the wheel rests: -73, ..., 0).
    static Prize Prize_Of(int stop_angle);
    // The eased share of the turn done at t = elapsed / spin length (smoother-step).
    static float Ease(float t);

    void on_created() override;
    // Button states, and the wheel's turn while a spin runs.
    void on_frame() override;

  private:
    // Rests the wheel on its final angle and pays what it shows.
    void Stop_Spin();
    // Turns the wheel graphic to `degrees` about z.
    void Set_Wheel_Angle(float degrees);
    // The lowest kite (or reel) of `country` not owned yet, from 1; 0 when all are.
    static int Next_Item(bool kite, int country);
    // The item-won panel's picture of kite (or reel) n of `country`, or null.
    std::shared_ptr<const eng::Texture> Item_Picture(bool kite, int country, int n) const;
    // The idle line for the spins and the spin video's cool-down now.
    static const char* Idle_Hint();
};
