// Turns a draw list into pixels on an SDL renderer (a window's or an off-screen
// target's): letterbox bars, the cleared canvas, then, when the renderer is SDL's
// OpenGL one, the 3D pass and the UI with its text through SdlGlScene (a depth buffer
// for the one, list order for the other, one upload a run); otherwise every triangle
// batch through SDL_RenderGeometry and text blocks through SdlTextRenderer.
#pragma once

#include <memory>
#include <vector>

#include "platform/backend/sdl/canvas_mapping.h"
#include "platform/backend/sdl/sdl_text_renderer.h"
#include "platform/backend/sdl/sdl_texture_cache.h"
#include "platform/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace eng {

class SdlGlScene;

class SdlRenderer {
  public:
    // Letterbox bars are the clear colour times this.
    static constexpr float kBarShade = 0.45f;

    // Draws with `renderer`; `keep_alive` (e.g. SdlWindow::share()) holds it open
    // until this drawer's caches are gone. Without one, the renderer must outlive this.
    explicit SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<void> keep_alive = nullptr);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the whole list onto the current render target of width x height pixels.
    // Nothing is presented.
    void draw(const DrawList& list, int width, int height);

    SDL_Renderer* sdl() const { return renderer_; }
    SdlTextureCache& textures() { return textures_; }
    // Over both texture caches (SDL's, and OpenGL's for the batches it draws): uploads so
    // far, and copies held now.
    long texture_uploads() const;
    size_t textures_held() const;
    // Rendered strings held now: in OpenGL's UI atlas, or SDL's string cache.
    size_t strings_held() const;
    SdlTextRenderer& text() { return text_; }
    // The OpenGL drawer of the 3D pass; null when the renderer is not SDL's OpenGL one
    // (every batch then goes through SDL_RenderGeometry in list order).
    const SdlGlScene* gl_scene() const { return gl_scene_.get(); }

  private:
    void draw_triangles(const DrawCommand& cmd, const CanvasMapping& m);

    std::shared_ptr<void> keep_alive_;  // first member: released after the caches
    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlTextRenderer text_;
    std::unique_ptr<SdlGlScene> gl_scene_;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace eng
