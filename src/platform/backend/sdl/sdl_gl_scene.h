// Draws the 3D pass of a draw list straight through OpenGL, in the context of an SDL
// "opengl" renderer, with a depth buffer: the opaque batches unblended, grouped by
// texture, front to back; then the blended ones in list order (back to front), testing
// depth without writing it. All vertices of a frame go to the GPU in one buffer
// upload. The UI and text stay with the SDL renderer, which draws on top.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/sdl/canvas_mapping.h"
#include "platform/backend/sdl/sdl_gl_api.h"
#include "platform/backend/sdl/sdl_gl_texture_cache.h"
#include "platform/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

class SdlGlScene {
  public:
    // What the frame so far cost the GPU driver: the 3D pass, and the UI's triangles.
    struct Stats {
        int draw_calls = 0;
        int texture_binds = 0;
        int opaque_triangles = 0;
        int blended_triangles = 0;
        bool depth_tested = false;
        int overlay_draw_calls = 0;
        int overlay_texture_binds = 0;
    };

    // Takes the GL context of `renderer`; ok() is false unless it is an OpenGL one with
    // shaders, buffers and vertex arrays.
    explicit SdlGlScene(SDL_Renderer* renderer);
    ~SdlGlScene();
    SdlGlScene(const SdlGlScene&) = delete;
    SdlGlScene& operator=(const SdlGlScene&) = delete;

    bool ok() const { return ok_; }

    // Draws commands [first, last) of `commands`, all of them Opaque or Blended, onto
    // the renderer's current target of width x height pixels, inside the canvas. The
    // SDL renderer must have flushed its queue; its GL state is put back afterwards.
    void draw(const std::vector<DrawCommand>& commands, size_t first, size_t last,
              const CanvasMapping& m, int width, int height);
    // Draws the triangle batches among commands [first, last) exactly in list order,
    // blended, without depth: a run of the UI between two text blocks.
    void draw_overlay(const std::vector<DrawCommand>& commands, size_t first, size_t last,
                      const CanvasMapping& m, int width, int height);
    void begin_frame() {
        textures_.begin_frame();
        stats_ = {};
    }

    const Stats& last_stats() const { return stats_; }
    const SdlGlTextureCache& textures() const { return textures_; }

  private:
    struct Vertex {
        float x, y, depth;
        uint8_t rgba[4];
        float u, v;
    };
    // A run of vertices drawn with one texture.
    struct Batch {
        const std::shared_ptr<const Texture>* texture;
        GLint first;
        GLsizei count;
        bool blended;
    };

    // Makes the renderer's context the current one; false when it cannot be.
    bool make_current();
    bool build_program();
    // Gives the bound framebuffer (SDL's render-target one) a depth buffer of this
    // size; false when it cannot have one.
    bool attach_depth(int width, int height);
    void draw_runs(const std::vector<DrawCommand>& commands, size_t first, size_t last,
                   const CanvasMapping& m, int width, int height, bool scene);
    // Fills the vertex and batch lists: `grouped`, opaque batches by texture front to
    // back and then the blended ones; otherwise every batch in list order.
    void gather(const std::vector<DrawCommand>& commands, size_t first, size_t last, bool grouped);
    // Adds the command's triangles, in list order or from the last one.
    void append(const DrawCommand& cmd, bool reversed);

    SDL_Renderer* renderer_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // the renderer's SDL_GLContext
    GlApi gl_;
    bool ok_ = false;
    struct Program {
        GLuint name = 0;
        GLint map = -1;  // location of u_map
    };
    Program programs_[2];  // flat colour, textured
    GLuint vao_ = 0, vbo_ = 0, depth_rb_ = 0;
    int depth_w_ = 0, depth_h_ = 0;
    SdlGlTextureCache textures_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    Stats stats_;
};

}  // namespace eng
