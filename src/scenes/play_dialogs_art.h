// Icons of the play scene's dialogs and HUD additions, drawn by our own code: white
// shapes (tinted by the image colour) unless they carry their own colours.
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace dialog_art {

using Picture = std::shared_ptr<const eng::Texture>;

// A small fighter kite standing on its corner: a life still in hand.
Picture kite_life_on();
// The same kite as a faded outline: a life lost.
Picture kite_life_off();
// A fighter kite in `main` and `second` colours, for the reward panel.
Picture reward_kite(eng::Color main, eng::Color second);
// A speaker with sound waves, or crossed out.
Picture speaker(bool on);
// A music note, or struck through.
Picture music_note(bool on);
// A phone shaking, or struck through.
Picture vibrate(bool on);
// Four corners: out when the game fills the screen, in when it runs in a window.
Picture fullscreen(bool on);
// The on/off pill beside a volume slider.
Picture switch_pill(bool on);
// Two bars: the pause sign.
Picture pause_bars();
// A clock face with its hands.
Picture clock_face();
// A gold coin.
Picture coin();
// A camera body with its lens, for the screenshot button.
Picture camera();
// An arrow leaving a box, for the share button.
Picture share();
// A soft gold ribbon of light, behind result titles.
Picture glow();

}  // namespace dialog_art
