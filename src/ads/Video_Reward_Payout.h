// The stored side of a video reward on the home screen, as the home screen's video
// buttons asked for it through "VIDEO_REWARD_CLICK" (1 = coins, 2 = a free spin)
// and "KITE_SCREEN_CLICK" (0 home, 1 kite select, 2 level select). The home
// screen's `FB_Reward_Call` reads the reward, pays it with Pay(), and adds its own
// coin effect, cool-downs and sound.
#pragma once

#include "platform/core/component.h"
#include "platform/core/sequence.h"

// What a watched video pays, read from the store.
struct Video_Reward {
    int VIDEO_REWARD_CLICK = 0;  // 1 coins, 2 a free spin, anything else nothing
    int KITE_SCREEN_CLICK = 0;   // the screen that asked for the video
    bool Coins() const { return VIDEO_REWARD_CLICK == 1; }
    bool Free_Spin() const { return VIDEO_REWARD_CLICK == 2; }
};

class Video_Reward_Payout {
  public:
    // Coins a coin video pays, and how long after the reward they arrive (scaled time).
    static constexpr int Coins_Per_Video = 100;
    static constexpr double Coin_Delay = 1.0;

    // The reward the last video button asked for.
    static Video_Reward Read();
    // Pays the stored part of `reward`: a coin video adds 100 to "TOTAL_COIN" 1 s later,
    // in a sequence of `owner` (the home screen, so leaving it drops a payment not yet
    // made, as the screen's own sequence would); a spin video adds 1 to "TOTAL_SPIN" now.
    static void Pay(eng::Component& owner, const Video_Reward& reward);

  private:
    // One second, then the coins.
    static eng::Task Wait_Get_Reward();
};
