// GPU copies of the engine's procedural textures, one per Texture, uploaded again
// only when the texture's version changes.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Texture;

class SdlTextureCache {
  public:
    // Frames a texture may go unused before its copy is dropped.
    static constexpr int kIdleFrames = 300;

    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // Starts a frame: drops copies of textures that died or went unused.
    void begin_frame();
    // The up-to-date copy of `tex` (nullptr when it cannot be made).
    SDL_Texture* get(const std::shared_ptr<const Texture>& tex);
    // Uploads done since the cache was made (first uploads and version changes).
    long uploads() const { return uploads_; }
    // Copies currently held.
    size_t size() const { return entries_.size(); }
    // Drops every copy.
    void clear();

  private:
    struct Entry {
        std::weak_ptr<const Texture> source;  // tells a dead texture from a new one at its address
        unsigned version = 0;
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        long last_used = 0;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Entry> entries_;
    long frame_ = 0;
    long uploads_ = 0;
};

}  // namespace eng
