// Rendered strings, kept as white textures and tinted when drawn, so one texture
// serves a string in every colour and fade. Keyed by string, pixel size and
// weight; bounded, least recently used first out.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlFonts;

class SdlTextCache {
  public:
    // Strings kept at most, and their total pixels at most (checked at frame start).
    static constexpr size_t kMaxEntries = 768;
    static constexpr size_t kMaxPixels = 24u << 20;

    // A rendered string.
    struct Glyphs {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };

    SdlTextCache(SDL_Renderer* renderer, SdlFonts& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The string rendered at `pixels` size; texture is null when it cannot be made.
    Glyphs get(const std::string& text, int pixels, bool bold);
    // Drops the least recently used strings beyond the bounds.
    void begin_frame();
    // Strings held.
    size_t size() const { return entries_.size(); }
    // Strings rendered since the cache was made (misses).
    long renders() const { return renders_; }
    // Drops everything.
    void clear();

  private:
    struct Entry {
        Glyphs glyphs;
        long last_used = 0;
    };
    SDL_Renderer* renderer_;
    SdlFonts& fonts_;
    std::unordered_map<std::string, Entry> entries_;  // key: size, weight and text
    size_t pixels_ = 0;
    long frame_ = 0;
    long renders_ = 0;
};

}  // namespace eng
