/*
 * Draws a list in order: bars over the whole target, the canvas rectangle, then the commands
 * clipped to it. With an OpenGL scene, commands are grouped into consecutive runs of 3D or overlay
 * work and each run is handed over whole; without one, each command goes through SDL by itself.
 * One CanvasMapping, fitted at the start of the frame, places everything, and the counters add up
 * the caches of both paths.
 */
#include "platform/backend/sdl/sdl_renderer.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "platform/backend/sdl/sdl_gl_scene.h"

namespace eng {

namespace {
SDL_Color to_sdl(Color c) {
    return {c.r8(), c.g8(), c.b8(), c.a8()};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<void> keep_alive)
    : keep_alive_(std::move(keep_alive)),
      renderer_(renderer),
      textures_(renderer),
      text_(renderer),
      gl_scene_(std::make_unique<SdlGlScene>(renderer)) {
    // From here on a null gl_scene_ is what selects the plain SDL path in draw() and leaves the
    // OpenGL caches out of the counters.
    if (!gl_scene_->ok()) gl_scene_.reset();
}

SdlRenderer::~SdlRenderer() = default;

long SdlRenderer::texture_uploads() const {
    return textures_.uploads() +
           (gl_scene_ ? gl_scene_->textures().uploads() + gl_scene_->ui_atlas().picture_uploads()
                      : 0);
}

size_t SdlRenderer::textures_held() const {
    return textures_.size() +
           (gl_scene_ ? gl_scene_->textures().size() + gl_scene_->ui_atlas().pictures() : 0);
}

size_t SdlRenderer::strings_held() const {
    return text_.cache().size() + (gl_scene_ ? gl_scene_->ui_atlas().size() : 0);
}

void SdlRenderer::draw(const DrawList& list, int width, int height) {
    CanvasMapping m = CanvasMapping::fit(width, height);
    textures_.begin_frame();
    text_.begin_frame();
    if (gl_scene_) gl_scene_->begin_frame();

    // Bars: the clear colour darkened, so the canvas edge reads as deliberate.
    Color bar{list.clear_color.r * kBarShade, list.clear_color.g * kBarShade,
              list.clear_color.b * kBarShade, 1};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bar.r8(), bar.g8(), bar.b8(), 255);
    SDL_RenderClear(renderer_);

    // The canvas in whole pixels; drawing is clipped to it so nothing spills onto the bars.
    Vec2 size = m.canvas_size();
    SDL_Rect canvas{static_cast<int>(std::lround(m.offset.x)),
                    static_cast<int>(std::lround(m.offset.y)),
                    static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
    SDL_SetRenderDrawColor(renderer_, list.clear_color.r8(), list.clear_color.g8(),
                           list.clear_color.b8(), 255);
    SDL_RenderFillRect(renderer_, &canvas);
    SDL_RenderSetClipRect(renderer_, &canvas);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    const auto& cmds = list.commands;
    // Text is never 3D, so it joins the overlay triangles around it in one run and keeps its place
    // in the list.
    auto in_3d = [](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::Triangles && c.pass != DrawCommand::Pass::Overlay;
    };
    // The loop header has no step: the SDL path advances by one command, the OpenGL path jumps to
    // the end of the run.
    for (size_t i = 0; i < cmds.size();) {
        const DrawCommand& cmd = cmds[i];
        if (!gl_scene_) {
            if (cmd.kind == DrawCommand::Kind::Text)
                text_.draw(cmd.text, m);
            else
                draw_triangles(cmd, m);
            ++i;
            continue;
        }
        // A run of the 3D pass, or of the UI with its text, goes to OpenGL at once,
        // after what SDL has queued.
        const bool scene = in_3d(cmd);
        // Starting at i, which matches its own kind, the scan takes at least one command. With 3D
        // at 0 to 2 and overlay at 3 to 5, the runs are [0, 3) and [3, 6).
        size_t end = i;
        while (end < cmds.size() && in_3d(cmds[end]) == scene) ++end;
        SDL_RenderFlush(renderer_);
        if (scene)
            gl_scene_->draw(cmds, i, end, m, width, height, list.occluders);
        else
            gl_scene_->draw_overlay(cmds, i, end, m, width, height, text_);
        i = end;
    }
    // Lifts the clip so that later drawing with this renderer can reach the whole target.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::draw_triangles(const DrawCommand& cmd, const CanvasMapping& m) {
    // Rounds down to whole triangles, so 8 vertices draw as 6 and fewer than 3 draw nothing.
    size_t n = cmd.vertices.size() / 3 * 3;
    if (n == 0) return;
    SDL_Texture* tex = cmd.texture ? textures_.get(cmd.texture) : nullptr;
    scratch_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const DrawVertex& v = cmd.vertices[i];
        Vec2 p = m.to_window(v.pos);
        scratch_[i] = SDL_Vertex{{p.x, p.y}, to_sdl(v.color), {v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(renderer_, tex, scratch_.data(), static_cast<int>(n), nullptr, 0);
}

}  // namespace eng
