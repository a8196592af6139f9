// The game's sounds, made by our own code: rooftop music in the manner of a raga
// (drone, tabla, flute and santoor), ambience, wind, birds, the interface sounds and
// the cries of a cut. Each clip is made once per run and rendered on first play.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"

namespace Sound_Clips {

// Calm menu music (loops).
eng::ClipRef Menu_Music();
// The play-area music tracks, one drawn at random per game (loop).
std::vector<eng::ClipRef> Playarea_Tracks();
// Distant rooftop chatter and the city's hum (loops).
eng::ClipRef Rooftop_Ambience();
// Gusting wind (loops).
eng::ClipRef Wind();
// Birds about the roofs (loops).
eng::ClipRef Birds();
// Music under the level objective dialog (loops).
eng::ClipRef Objective_Music();
// A soft button tick.
eng::ClipRef Click();
// A dialog opening.
eng::ClipRef Alert();
// A purchase or a collected reward.
eng::ClipRef Purchase();
// Coins received.
eng::ClipRef Coin();
// The level-complete flourish.
eng::ClipRef Level_Complete();
// The game-over phrase.
eng::ClipRef Game_Over();
// Cries when the player cuts a kite, one drawn at random each time.
std::vector<eng::ClipRef> Kaipo_Che_Cries();
// The cry when the player's kite is cut.
eng::ClipRef Bhaibhai();

}  // namespace Sound_Clips
