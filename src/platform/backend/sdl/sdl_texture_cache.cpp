/*
 * Keeps one SDL texture per engine texture, found by the object's address. get() creates or
 * refreshes the copy and stamps it with the frame, while begin_frame() advances the frame and
 * drops copies that are dead or idle. Entries do not free their texture themselves, so each path
 * that removes or resets one destroys it first.
 */
#include "platform/backend/sdl/sdl_texture_cache.h"

#include <SDL2/SDL.h>

#include "platform/render/texture.h"

namespace eng {

SdlTextureCache::~SdlTextureCache() {
    clear();
}

void SdlTextureCache::clear() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

void SdlTextureCache::begin_frame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        // A copy last used in frame 10 is kept through frame 310 and dropped in frame 311.
        if (e.source.expired() || frame_ - e.last_used > kIdleFrames) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlTextureCache::get(const std::shared_ptr<const Texture>& tex) {
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return nullptr;
    Entry& e = entries_[tex.get()];
    // Same address but another object (the old one died this frame): start afresh.
    if (e.source.lock() != tex) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e = Entry{};
        e.source = tex;
    }
    e.last_used = frame_;
    if (e.texture && e.version == tex->version() && e.w == tex->width() && e.h == tex->height())
        return e.texture;

    // Only a new size needs a new texture; a new version alone is uploaded into the existing one.
    if (e.texture && (e.w != tex->width() || e.h != tex->height())) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      tex->width(), tex->height());
        // The entry stays with a null texture, so the next call tries again.
        if (!e.texture) return nullptr;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        // Procedural art is small and drawn large: smooth rather than blocky.
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        e.w = tex->width();
        e.h = tex->height();
    }
    // The pitch is bytes per row: four bytes per RGBA pixel, with no padding.
    SDL_UpdateTexture(e.texture, nullptr, tex->data(), tex->width() * 4);
    e.version = tex->version();
    ++uploads_;
    return e.texture;
}

}  // namespace eng
