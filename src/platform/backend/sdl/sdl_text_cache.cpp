/*
 * Keeps one texture per distinct string, size and weight, rendered in white on first request and
 * stamped with the frame of its last use. begin_frame() advances that frame count and, once there
 * are too many entries or pixels, destroys the least recently used textures. Evicting only there
 * means a texture returned by get() is not destroyed by a later get() in the same frame.
 */
#include "platform/backend/sdl/sdl_text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/backend/sdl/sdl_fonts.h"

namespace eng {

namespace {
std::string key_of(const std::string& text, int pixels, bool bold) {
    // Bold "Hi" at 18 pixels gives "18b:Hi"; the letter ends the digits, so text that starts with
    // a number cannot be mistaken for part of the size.
    return std::to_string(pixels) + (bold ? "b:" : "r:") + text;
}
}  // namespace

SdlTextCache::~SdlTextCache() {
    clear();
}

void SdlTextCache::clear() {
    for (auto& [k, e] : entries_)
        if (e.glyphs.texture) SDL_DestroyTexture(e.glyphs.texture);
    entries_.clear();
    pixels_ = 0;
}

SdlTextCache::Glyphs SdlTextCache::get(const std::string& text, int pixels, bool bold) {
    std::string key = key_of(text, pixels, bold);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.last_used = frame_;
        return it->second.glyphs;
    }
    // Stored even when nothing could be rendered, so an empty string or missing font is not tried
    // again on each request.
    Entry e;
    e.last_used = frame_;
    TTF_Font* font = fonts_.get(pixels, bold);
    if (font && !text.empty()) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) {
            e.glyphs.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.glyphs.w = s->w;
            e.glyphs.h = s->h;
            SDL_FreeSurface(s);
            if (e.glyphs.texture) {
                SDL_SetTextureBlendMode(e.glyphs.texture, SDL_BLENDMODE_BLEND);
                // Only rotated text is resampled; upright text lands on whole pixels.
                SDL_SetTextureScaleMode(e.glyphs.texture, SDL_ScaleModeLinear);
            }
        }
        ++renders_;
    }
    pixels_ += static_cast<size_t>(e.glyphs.w) * e.glyphs.h;
    entries_.emplace(std::move(key), e);
    return e.glyphs;
}

void SdlTextCache::begin_frame() {
    ++frame_;
    if (entries_.size() <= kMaxEntries && pixels_ <= kMaxPixels) return;
    std::vector<std::pair<long, const std::string*>> by_age;
    by_age.reserve(entries_.size());
    for (auto& [k, e] : entries_) by_age.push_back({e.last_used, &k});
    std::sort(by_age.begin(), by_age.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Drop to three quarters of the bounds so the next frames do not evict again.
    std::vector<std::string> drop;
    size_t count = entries_.size(), px = pixels_;
    // Goes from oldest to newest and stops once both totals are low enough.
    for (auto& [age, key] : by_age) {
        if (count <= kMaxEntries * 3 / 4 && px <= kMaxPixels * 3 / 4) break;
        const Entry& e = entries_.at(*key);
        px -= static_cast<size_t>(e.glyphs.w) * e.glyphs.h;
        --count;
        // Copies the key, because erasing the entry destroys the string that by_age points to.
        drop.push_back(*key);
    }
    for (const std::string& k : drop) {
        auto it = entries_.find(k);
        if (it->second.glyphs.texture) SDL_DestroyTexture(it->second.glyphs.texture);
        entries_.erase(it);
    }
    pixels_ = px;
}

}  // namespace eng
