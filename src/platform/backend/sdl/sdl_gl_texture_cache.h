// OpenGL copies of the engine's procedural textures for the scene drawer, one per
// Texture, uploaded again only when the texture's version changes. Filtered and
// edge-clamped as the SDL renderer's own copies are, so both draw the same pixels.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/backend/sdl/sdl_gl_api.h"

namespace eng {

class Texture;

class SdlGlTextureCache {
  public:
    // Frames a texture may go unused before its copy is dropped.
    static constexpr int kIdleFrames = 300;

    explicit SdlGlTextureCache(const GlApi& gl) : gl_(gl) {}
    ~SdlGlTextureCache();
    SdlGlTextureCache(const SdlGlTextureCache&) = delete;
    SdlGlTextureCache& operator=(const SdlGlTextureCache&) = delete;

    // Starts a frame: drops copies of textures that died or went unused.
    void begin_frame();
    // The up-to-date copy of `tex` (0 when there is none to make). Binds it to
    // GL_TEXTURE_2D when it has to upload.
    GLuint get(const std::shared_ptr<const Texture>& tex);
    // Uploads done since the cache was made.
    long uploads() const { return uploads_; }
    // Copies currently held.
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        unsigned version = 0;
        int w = 0, h = 0;
        GLuint name = 0;
        long last_used = 0;
    };

    const GlApi& gl_;
    std::unordered_map<const Texture*, Entry> entries_;
    long frame_ = 0;
    long uploads_ = 0;
};

}  // namespace eng
