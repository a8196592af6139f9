// Icons of the settings dialog and the login panels, drawn by our own
// code: white shapes (tinted by the image colour) unless they carry their own colours.
#pragma once

#include <memory>

#include "platform/render/texture.h"

namespace art {

// A cross: close a dialog.
std::shared_ptr<const eng::Texture> close_icon();
// A round tick box, filled green with a white tick when `on`, an empty ring when not.
std::shared_ptr<const eng::Texture> tick_icon(bool on);
// Head and shoulders: the profile tab.
std::shared_ptr<const eng::Texture> person_icon();
// A soft gold ring of light: the chosen avatar's marker.
std::shared_ptr<const eng::Texture> glow_ring();
// A warning triangle with an exclamation mark, in colours.
std::shared_ptr<const eng::Texture> warning_icon();

}  // namespace art
