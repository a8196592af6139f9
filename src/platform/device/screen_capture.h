// Pictures of the screen that the game keeps as its own files (the result
// screenshot), and reading such a picture back. The engine cannot draw or decode
// pictures by itself; the app installs both hooks (the SDL backend renders the
// frame into a PNG and decodes files). Without a hook nothing is written or read.
#pragma once

#include <memory>
#include <string>

#include "platform/core/services.h"

namespace eng {

// The hooks (ScreenCaptureHook, ImageLoadHook) live in the services record.

// Installs how the screen is captured (an empty hook removes it).
void set_screen_capture_hook(ScreenCaptureHook hook);
// Captures the current frame into a PNG at `path`; false (and *error) without a hook or on failure.
bool capture_screen(const std::string& path, std::string* error);

// Installs how picture files are decoded (an empty hook removes it).
void set_image_load_hook(ImageLoadHook hook);
// The picture at `path`, or nullptr when there is no hook or it cannot be decoded.
std::shared_ptr<Texture> load_image(const std::string& path);

}  // namespace eng
