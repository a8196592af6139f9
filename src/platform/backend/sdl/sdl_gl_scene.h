// Draws the 3D pass of a draw list straight through OpenGL, in the context of an SDL
// "opengl" renderer, with a depth buffer: the opaque batches unblended, grouped by
// texture, front to back; then the blended ones in list order (back to front), testing
// depth without writing it. All vertices of a frame go to the GPU in one buffer
// upload. The UI's runs come after it: flat shapes, pictures and text blocks from one
// atlas texture, so a run is mostly a single draw; with a depth buffer its opaque flat
// shapes go first and hide, by depth, what is listed before them (the overlay half,
// sdl_gl_scene_overlay.cpp), and the rest blends in list order. What would make no pixel
// (a crumb between pixel centres, a 3D triangle behind an opaque UI rectangle) is left
// out and what reaches past the canvas is cut to it first (sdl_gl_scene_clip.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/sdl/canvas_mapping.h"
#include "platform/backend/sdl/sdl_gl_api.h"
#include "platform/backend/sdl/sdl_gl_texture_cache.h"
#include "platform/backend/sdl/sdl_gl_ui_atlas.h"
#include "platform/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

class SdlTextRenderer;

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
        // Whether the last UI run drew its opaque shapes first and tested depth.
        bool overlay_depth_tested = false;
        // 3D triangles left out because they lie between pixel centres.
        int culled_triangles = 0;
        // Triangles cut down to the canvas before GL saw them.
        int clipped_triangles = 0;
        // 3D triangles left out because the UI paints over them opaquely.
        int hidden_triangles = 0;
        // Triangles of the 3D pass and the UI that went to GL, after all of the above.
        int sent_triangles = 0;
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
    // Triangles wholly inside one of `occluders` that hides them are left out.
    void draw(const std::vector<DrawCommand>& commands, size_t first, size_t last,
              const CanvasMapping& m, int width, int height,
              const std::vector<Occluder>& occluders = {});
    // Draws commands [first, last), the UI's triangle batches and text blocks, as they
    // would look painted in list order. Text is laid out by `text` and drawn from the
    // UI atlas in the same upload as the triangles.
    void draw_overlay(const std::vector<DrawCommand>& commands, size_t first, size_t last,
                      const CanvasMapping& m, int width, int height, SdlTextRenderer& text);
    void begin_frame() {
        textures_.begin_frame();
        atlas_.begin_frame();
        stats_ = {};
        stream_ = 0;
    }

    const Stats& last_stats() const { return stats_; }
    const SdlGlTextureCache& textures() const { return textures_; }
    const SdlGlUiAtlas& ui_atlas() const { return atlas_; }

  private:
    struct Vertex {
        float x, y, depth;
        uint8_t rgba[4];
        float u, v;
    };
    // A run of vertices drawn with one texture: an engine texture, or (`atlas` not 0)
    // the UI atlas.
    struct Batch {
        const std::shared_ptr<const Texture>* texture;
        GLint first;
        GLsizei count;
        bool blended;
        GLuint atlas = 0;
    };

    // Makes the renderer's context the current one; false when it cannot be.
    bool make_current();
    bool build_program();
    // Gives the bound framebuffer (SDL's render-target one) a depth buffer of this
    // size; false when it cannot have one.
    bool attach_depth(int width, int height);
    void draw_runs(const std::vector<DrawCommand>& commands, size_t first, size_t last,
                   const CanvasMapping& m, int width, int height, SdlTextRenderer* text);
    // Keeps in `hiding_` the largest of `occluders` that hide all of commands [.., last).
    void take_occluders(const std::vector<Occluder>& occluders, size_t last);
    // Fills the vertex and batch lists: `grouped`, opaque batches by texture front to
    // back and then the blended ones; otherwise every batch in list order, with the
    // text blocks when `text` lays them out. False when the UI atlas ran out of
    // room on the way and `stop_when_full` (otherwise such strings are left out).
    bool gather(const std::vector<DrawCommand>& commands, size_t first, size_t last, bool grouped,
                const CanvasMapping& m, SdlTextRenderer* text, bool stop_when_full);
    // The overlay's gather (list order, from the atlas); with `depth`, each triangle
    // has its depth and the opaque flat ones are a last, unblended batch, front to back.
    bool gather_overlay(const std::vector<DrawCommand>& commands, size_t first, size_t last,
                        bool depth, const CanvasMapping& m, SdlTextRenderer& text,
                        bool stop_when_full);
    // Adds the quads of one text block; false when the atlas is full and `stop_when_full`.
    bool append_text(const TextItem& item, const CanvasMapping& m, SdlTextRenderer& text,
                     bool stop_when_full);
    // Adds the command's triangles, in list order or from the last one; with `m`, not
    // those that would make no fragment on the target `m` maps the canvas to.
    void append(const DrawCommand& cmd, bool reversed, const CanvasMapping* m = nullptr);
    // Whether the triangle lies between pixel centres in x or in y on that target.
    static bool makes_no_fragment(const DrawVertex* tri, const CanvasMapping& m);
    // Whether the triangle lies wholly inside one of `hiding_`.
    bool hidden(const DrawVertex* tri) const;
    // Cuts every gathered triangle that reaches past the canvas down to its part on
    // the canvas, batch by batch and in order, so that GL has nothing to clip.
    void keep_inside_canvas();
    // Adds the command's triangles textured from the atlas: from its white patch
    // (`flat`), or from the command's picture packed at `r`.
    void append_from_atlas(const DrawCommand& cmd, const SdlGlUiAtlas::Region& r, bool flat);
    // Marks in `flat_run_` the flat commands of [first, last) that keep the flat
    // program: those in runs of flat shapes large enough to be worth the switch.
    void mark_flat_runs(const std::vector<DrawCommand>& commands, size_t first, size_t last);
    // Whether every texture coordinate of the command lies within the picture, as the
    // atlas needs (a picture there has no wrap-around).
    static bool within_unit_uvs(const DrawCommand& cmd);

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
    // Vertex buffers the runs of a frame take in turn.
    static constexpr int kStreams = 4;
    GLuint vao_[kStreams] = {}, vbo_[kStreams] = {}, depth_rb_ = 0;
    // Bytes each buffer holds: kept from frame to frame and only ever grown, since a
    // buffer made afresh for every run is fresh memory the driver maps and faults in.
    GLsizeiptr vbo_bytes_[kStreams] = {};
    int stream_ = 0;
    int depth_w_ = 0, depth_h_ = 0;
    SdlGlTextureCache textures_;
    SdlGlUiAtlas atlas_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<char> flat_run_;   // per command of an overlay run: keeps the flat program
    std::vector<Vertex> prepass_;  // an overlay run's opaque flat triangles, in list order
    std::vector<Vertex> clipped_;  // the vertices again, with what reached past the canvas cut
    std::vector<Occluder> hiding_;  // the 3D run's occluders being drawn
    Stats stats_;
};

}  // namespace eng
