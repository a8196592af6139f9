/*
 * Maps each live Texture to a GL copy, looked up by address and checked against a weak reference,
 * so the cache never keeps a texture alive. begin_frame() advances the frame count that get()
 * stamps on entries, and drops those that are dead or stale.
 */
#include "platform/backend/sdl/sdl_gl_texture_cache.h"

#include "platform/render/texture.h"

namespace eng {

SdlGlTextureCache::~SdlGlTextureCache() {
    for (auto& [key, e] : entries_)
        if (e.name) gl_.delete_textures(1, &e.name);
}

void SdlGlTextureCache::begin_frame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        // An entry last used in frame 10 survives through frame 310 and goes in frame 311.
        if (e.source.expired() || frame_ - e.last_used > kIdleFrames) {
            if (e.name) gl_.delete_textures(1, &e.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

GLuint SdlGlTextureCache::get(const std::shared_ptr<const Texture>& tex) {
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return 0;
    // A new entry's empty weak reference also fails the test below, so first use and a reused
    // address share one path.
    Entry& e = entries_[tex.get()];
    // Same address but another object (the old one died this frame): start afresh.
    if (e.source.lock() != tex) {
        if (e.name) gl_.delete_textures(1, &e.name);
        e = Entry{};
        e.source = tex;
    }
    e.last_used = frame_;
    // This return leaves the GL binding untouched, so the caller cannot count on the texture being
    // bound.
    if (e.name && e.version == tex->version() && e.w == tex->width() && e.h == tex->height())
        return e.name;
    // A changed texture keeps its GL name; the upload below replaces the storage, even at another
    // size.
    if (!e.name) gl_.gen_textures(1, &e.name);
    gl_.bind_texture(GL_TEXTURE_2D, e.name);
    // Procedural art is small and drawn large: smooth rather than blocky.
    gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.tex_parameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // SDL leaves its own row length behind after its uploads.
    gl_.pixel_storei(GL_UNPACK_ROW_LENGTH, 0);
    gl_.pixel_storei(GL_UNPACK_ALIGNMENT, 4);
    gl_.tex_image2d(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA,
                    GL_UNSIGNED_BYTE, tex->data());
    e.w = tex->width();
    e.h = tex->height();
    e.version = tex->version();
    ++uploads_;
    return e.name;
}

}  // namespace eng
