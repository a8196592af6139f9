// The ad calls of the play scenes, in one place: each forwards to the ad facades
// when they exist and is skipped otherwise, as every ad call of the game is.
#pragma once

#include <functional>

#include "ads/Video_Reward_Hand_Back.h"

namespace play_ads {

// The banner at the bottom of the screen.
void Show_Banner_ADS();
void HideBanner_ADS();
// A full-screen interstitial, when one is loaded.
void ShowInterstitial();
// A rewarded video; watched to the end it pays through the revival registered below.
void ShowRewardedVideo();
// The second network's dialog ad and its progress dialog.
void Show_Native_ADS_AllDialog();
void Hide_Native_ADS();
void Second_HideProgressDialog();
// The platform's native progress dialog.
void Hide_Platform_Progress_Dialog();

// The play scene's place in the rewarded-video hand-back, held while the scene lives.
using Revival = Video_Reward_Hand_Back::Registration;
// Registers `revive` as what a watched rewarded video pays in this scene.
Revival Register_Revival(std::function<void()> revive);

}  // namespace play_ads
