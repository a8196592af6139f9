/*
 * Decodes a picture with SDL_image, converts it to RGBA bytes and copies it pixel by pixel into a
 * new Texture, freeing both surfaces on the way. Clipboard text goes straight to SDL.
 */
#include "platform/backend/sdl/sdl_image_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/texture.h"

namespace eng {

std::shared_ptr<Texture> sdl_load_texture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, since SDL may pad a row beyond its w * 4 bytes.
        const uint8_t* row = px + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t* p = row + x * 4;
            tex->set(x, y, Color::rgb8(p[0], p[1], p[2], p[3]));
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

bool sdl_set_clipboard_text(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace eng
