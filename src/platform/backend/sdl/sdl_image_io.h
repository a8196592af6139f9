// Picture files and the clipboard through SDL, for the device layer's hooks.
#pragma once

#include <memory>
#include <string>

namespace eng {

class Texture;

// Decodes a picture file (PNG, JPEG, …) into an RGBA texture; nullptr when it cannot.
std::shared_ptr<Texture> sdl_load_texture(const std::string& path);
// Puts text on the system clipboard; false when SDL cannot (no video, no clipboard).
bool sdl_set_clipboard_text(const std::string& text);

}  // namespace eng
