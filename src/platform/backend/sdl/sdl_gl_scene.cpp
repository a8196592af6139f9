#include "platform/backend/sdl/sdl_gl_scene.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/backend/sdl/sdl_text_renderer.h"
#include "platform/render/texture.h"

namespace eng {

namespace {

// GLSL 1.20 runs on every OpenGL 2.1 context and later compatibility ones, which is
// what SDL's renderer asks for.
const char* const kVertexShader = R"(#version 120
attribute vec3 a_pos;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform vec4 u_map;  // canvas pixels -> clip space: x scale, y scale, x offset, y offset
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    gl_Position = vec4(a_pos.xy * u_map.xy + u_map.zw, a_pos.z * 2.0 - 1.0, 1.0);
    v_color = a_color;
    v_uv = a_uv;
}
)";

// Two programs rather than one with a switch: a software rasteriser runs both sides
// of a branch, so flat-coloured pixels would pay for a texture fetch.
const char* const kFlatShader = R"(#version 120
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

const char* const kTexturedShader = R"(#version 120
uniform sampler2D u_tex;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    gl_FragColor = v_color * texture2D(u_tex, v_uv);
}
)";

constexpr GLuint kPosAttribute = 0, kColorAttribute = 1, kUvAttribute = 2;

// As Color::r8 and the SDL path round them.
uint8_t to8(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// The SDL renderer's GL state that the scene drawer changes, put back on the way out
// so that the renderer's own cache of it stays true.
struct SavedState {
    const GlApi& gl;
    GLint program = 0, texture = 0, active_texture = 0, array_buffer = 0, vertex_array = 0;
    GLint viewport[4] = {}, scissor[4] = {};
    GLint blend_src_rgb = 0, blend_dst_rgb = 0, blend_src_alpha = 0, blend_dst_alpha = 0;
    GLint blend_eq_rgb = 0, blend_eq_alpha = 0;
    GLint depth_mask = 0;
    GLboolean blend = 0, scissor_test = 0, depth_test = 0;

    explicit SavedState(const GlApi& g) : gl(g) {
        gl.get_integerv(GL_CURRENT_PROGRAM, &program);
        gl.get_integerv(GL_ACTIVE_TEXTURE, &active_texture);
        gl.active_texture(GL_TEXTURE0);
        gl.get_integerv(GL_TEXTURE_BINDING_2D, &texture);
        gl.get_integerv(GL_ARRAY_BUFFER_BINDING, &array_buffer);
        gl.get_integerv(GL_VERTEX_ARRAY_BINDING, &vertex_array);
        gl.get_integerv(GL_VIEWPORT, viewport);
        gl.get_integerv(GL_SCISSOR_BOX, scissor);
        gl.get_integerv(GL_BLEND_SRC_RGB, &blend_src_rgb);
        gl.get_integerv(GL_BLEND_DST_RGB, &blend_dst_rgb);
        gl.get_integerv(GL_BLEND_SRC_ALPHA, &blend_src_alpha);
        gl.get_integerv(GL_BLEND_DST_ALPHA, &blend_dst_alpha);
        gl.get_integerv(GL_BLEND_EQUATION_RGB, &blend_eq_rgb);
        gl.get_integerv(GL_BLEND_EQUATION_ALPHA, &blend_eq_alpha);
        gl.get_integerv(GL_DEPTH_WRITEMASK, &depth_mask);
        blend = gl.is_enabled(GL_BLEND);
        scissor_test = gl.is_enabled(GL_SCISSOR_TEST);
        depth_test = gl.is_enabled(GL_DEPTH_TEST);
    }
    ~SavedState() {
        auto set = [&](GLenum cap, GLboolean on) { on ? gl.enable(cap) : gl.disable(cap); };
        gl.use_program(static_cast<GLuint>(program));
        gl.bind_texture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        gl.active_texture(static_cast<GLenum>(active_texture));
        gl.bind_vertex_array(static_cast<GLuint>(vertex_array));
        gl.bind_buffer(GL_ARRAY_BUFFER, static_cast<GLuint>(array_buffer));
        gl.viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        gl.scissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        gl.blend_func_separate(
            static_cast<GLenum>(blend_src_rgb), static_cast<GLenum>(blend_dst_rgb),
            static_cast<GLenum>(blend_src_alpha), static_cast<GLenum>(blend_dst_alpha));
        gl.blend_equation_separate(static_cast<GLenum>(blend_eq_rgb),
                                   static_cast<GLenum>(blend_eq_alpha));
        gl.depth_mask(depth_mask ? GL_TRUE : GL_FALSE);
        set(GL_BLEND, blend);
        set(GL_SCISSOR_TEST, scissor_test);
        set(GL_DEPTH_TEST, depth_test);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
};

}  // namespace

SdlGlScene::SdlGlScene(SDL_Renderer* renderer) : renderer_(renderer), textures_(gl_), atlas_(gl_) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::strcmp(info.name, "opengl") != 0)
        return;
    // Binding one of the renderer's textures for outside GL makes its context current:
    // the one way SDL offers to learn which context that is.
    SDL_RenderFlush(renderer);
    SDL_Texture* probe =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) return;
    if (SDL_GL_BindTexture(probe, nullptr, nullptr) == 0) {
        context_ = SDL_GL_GetCurrentContext();
        SDL_GL_UnbindTexture(probe);
    }
    SDL_DestroyTexture(probe);
    window_ = SDL_RenderGetWindow(renderer);
    if (!context_ || !window_ || !make_current() || !gl_.load()) return;
    SavedState saved(gl_);
    if (!build_program()) return;
    gl_.gen_vertex_arrays(kStreams, vao_);
    gl_.gen_buffers(kStreams, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    for (int k = 0; k < kStreams; ++k) {
        gl_.bind_vertex_array(vao_[k]);
        gl_.bind_buffer(GL_ARRAY_BUFFER, vbo_[k]);
        gl_.enable_vertex_attrib_array(kPosAttribute);
        gl_.vertex_attrib_pointer(kPosAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(Vertex, x)));
        gl_.enable_vertex_attrib_array(kColorAttribute);
        gl_.vertex_attrib_pointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
        gl_.enable_vertex_attrib_array(kUvAttribute);
        gl_.vertex_attrib_pointer(kUvAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(Vertex, u)));
    }
    ok_ = gl_.get_error() == GL_NO_ERROR;
}

bool SdlGlScene::make_current() {
    // Another renderer (the off-screen one beside a window) may have left its own
    // context current; SDL itself switches back the same way when it draws.
    if (SDL_GL_GetCurrentContext() == context_) return true;
    return SDL_GL_MakeCurrent(window_, context_) == 0;
}

SdlGlScene::~SdlGlScene() {
    if (!gl_.delete_program || !context_ || SDL_WasInit(SDL_INIT_VIDEO) == 0 || !make_current())
        return;
    for (const Program& p : programs_)
        if (p.name) gl_.delete_program(p.name);
    if (vbo_[0]) gl_.delete_buffers(kStreams, vbo_);
    if (vao_[0]) gl_.delete_vertex_arrays(kStreams, vao_);
    if (depth_rb_) gl_.delete_renderbuffers(1, &depth_rb_);
}

bool SdlGlScene::build_program() {
    auto compile = [&](GLenum kind, const char* src) -> GLuint {
        GLuint s = gl_.create_shader(kind);
        gl_.shader_source(s, 1, &src, nullptr);
        gl_.compile_shader(s);
        GLint done = 0;
        gl_.get_shaderiv(s, GL_COMPILE_STATUS, &done);
        if (!done) {
            char log[512] = {};
            gl_.get_shader_info_log(s, sizeof log, nullptr, log);
            SDL_Log("scene shader: %s", log);
            gl_.delete_shader(s);
            return 0;
        }
        return s;
    };
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    bool all = vs != 0;
    const char* const fragments[2] = {kFlatShader, kTexturedShader};
    for (int k = 0; k < 2 && all; ++k) {
        GLuint fs = compile(GL_FRAGMENT_SHADER, fragments[k]);
        if (!fs) {
            all = false;
            break;
        }
        Program& p = programs_[k];
        p.name = gl_.create_program();
        gl_.attach_shader(p.name, vs);
        gl_.attach_shader(p.name, fs);
        gl_.bind_attrib_location(p.name, kPosAttribute, "a_pos");
        gl_.bind_attrib_location(p.name, kColorAttribute, "a_color");
        gl_.bind_attrib_location(p.name, kUvAttribute, "a_uv");
        gl_.link_program(p.name);
        gl_.delete_shader(fs);
        GLint linked = 0;
        gl_.get_programiv(p.name, GL_LINK_STATUS, &linked);
        if (!linked) {
            char log[512] = {};
            gl_.get_program_info_log(p.name, sizeof log, nullptr, log);
            SDL_Log("scene program: %s", log);
            all = false;
            break;
        }
        p.map = gl_.get_uniform_location(p.name, "u_map");
        gl_.use_program(p.name);
        if (k == 1) gl_.uniform1i(gl_.get_uniform_location(p.name, "u_tex"), 0);
    }
    if (vs) gl_.delete_shader(vs);
    return all;
}

bool SdlGlScene::attach_depth(int width, int height) {
    if (!depth_rb_) gl_.gen_renderbuffers(1, &depth_rb_);
    gl_.bind_renderbuffer(GL_RENDERBUFFER, depth_rb_);
    if (depth_w_ != width || depth_h_ != height) {
        gl_.renderbuffer_storage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        depth_w_ = width;
        depth_h_ = height;
    }
    gl_.framebuffer_renderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_rb_);
    gl_.bind_renderbuffer(GL_RENDERBUFFER, 0);
    if (gl_.check_framebuffer_status(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    gl_.framebuffer_renderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    return false;
}

void SdlGlScene::append(const DrawCommand& cmd, bool reversed, const CanvasMapping* m) {
    const size_t n = cmd.vertices.size() / 3 * 3;
    for (size_t t = 0; t < n; t += 3) {
        // Reversed: whole triangles from the last one, corners in their own order.
        const DrawVertex* tri = &cmd.vertices[reversed ? n - 3 - t : t];
        if (m && makes_no_fragment(tri, *m)) {
            ++stats_.culled_triangles;
            continue;
        }
        if (m && hidden(tri)) {
            ++stats_.hidden_triangles;
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            const DrawVertex& v = tri[k];
            vertices_.push_back({v.pos.x,
                                 v.pos.y,
                                 v.depth,
                                 {to8(v.color.r), to8(v.color.g), to8(v.color.b), to8(v.color.a)},
                                 v.uv.x,
                                 v.uv.y});
        }
    }
}

bool SdlGlScene::gather(const std::vector<DrawCommand>& commands, size_t first, size_t last,
                        bool grouped, const CanvasMapping& m, SdlTextRenderer* text,
                        bool stop_when_full) {
    vertices_.clear();
    batches_.clear();
    if (text) return gather_overlay(commands, first, last, grouped, m, *text, stop_when_full);
    if (!grouped) {
        // List order, everything blended: the 3D pass without a depth buffer.
        for (size_t i = first; i < last; ++i) {
            const DrawCommand& c = commands[i];
            if (c.kind != DrawCommand::Kind::Triangles || c.vertices.size() < 3) continue;
            auto start = static_cast<GLint>(vertices_.size());
            append(c, false, &m);
            auto n = static_cast<GLsizei>(vertices_.size()) - start;
            if (!batches_.empty() && *batches_.back().texture == c.texture)
                batches_.back().count += n;
            else
                batches_.push_back({&c.texture, start, n, true});
        }
        return true;
    }
    // Opaque batches first, one run per texture: with the depth test their order does
    // not matter, so each texture is bound once. Front to back (the list's order
    // reversed), so that hidden pixels fail the depth test before they are shaded and
    // written; with GL_LESS a tie still goes to the triangle the list draws last.
    for (size_t i = last; i-- > first;) {
        const DrawCommand& c = commands[i];
        if (c.pass != DrawCommand::Pass::Opaque || c.vertices.size() < 3) continue;
        bool seen = false;
        for (const Batch& b : batches_) seen = seen || *b.texture == c.texture;
        if (seen) continue;
        Batch b{&c.texture, static_cast<GLint>(vertices_.size()), 0, false};
        for (size_t j = i + 1; j-- > first;) {
            const DrawCommand& d = commands[j];
            if (d.pass == DrawCommand::Pass::Opaque && d.texture == c.texture) append(d, true, &m);
        }
        b.count = static_cast<GLsizei>(vertices_.size()) - b.first;
        batches_.push_back(b);
    }
    // Then the see-through ones in list order, which is back to front.
    for (size_t i = first; i < last; ++i) {
        const DrawCommand& c = commands[i];
        if (c.pass == DrawCommand::Pass::Opaque || c.vertices.size() < 3) continue;
        auto start = static_cast<GLint>(vertices_.size());
        append(c, false, &m);
        auto n = static_cast<GLsizei>(vertices_.size()) - start;
        if (!batches_.empty() && batches_.back().blended && *batches_.back().texture == c.texture)
            batches_.back().count += n;
        else
            batches_.push_back({&c.texture, start, n, true});
    }
    return true;
}

void SdlGlScene::draw(const std::vector<DrawCommand>& commands, size_t first, size_t last,
                      const CanvasMapping& m, int width, int height,
                      const std::vector<Occluder>& occluders) {
    take_occluders(occluders, last);
    draw_runs(commands, first, last, m, width, height, nullptr);
    hiding_.clear();
}

void SdlGlScene::draw_overlay(const std::vector<DrawCommand>& commands, size_t first, size_t last,
                              const CanvasMapping& m, int width, int height,
                              SdlTextRenderer& text) {
    draw_runs(commands, first, last, m, width, height, &text);
}

void SdlGlScene::draw_runs(const std::vector<DrawCommand>& commands, size_t first, size_t last,
                           const CanvasMapping& m, int width, int height, SdlTextRenderer* text) {
    const bool scene = text == nullptr;
    if (!ok_ || width <= 0 || height <= 0 || first >= last || !make_current()) return;
    SavedState saved(gl_);
    const bool to_texture = SDL_GetRenderTarget(renderer_) != nullptr;
    bool depth = false;
    if (to_texture) {
        depth = attach_depth(width, height);
    } else {
        GLint bits = 0;
        gl_.get_integerv(GL_DEPTH_BITS, &bits);
        depth = bits > 0;
    }
    const bool attached = to_texture && depth;
    if (scene) stats_.depth_tested = depth;
    if (!gather(commands, first, last, depth, m, text, true)) {
        // The atlas is full: start it afresh with what this run needs (strings drawn
        // earlier this frame are in the picture already). What still does not fit is
        // left out rather than drawn from texels another string now holds.
        atlas_.clear();
        gather(commands, first, last, depth, m, text, false);
    }
    keep_inside_canvas();
    stats_.sent_triangles += static_cast<int>(vertices_.size() / 3);
    // A UI run without opaque shapes has nothing to test against.
    if (!scene &&
        std::none_of(batches_.begin(), batches_.end(), [](const Batch& b) { return !b.blended; }))
        depth = false;
    if (!scene) stats_.overlay_depth_tested = depth;
    if (vertices_.empty()) {
        if (attached)
            gl_.framebuffer_renderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        return;
    }
    if (scene) {
        for (const Batch& b : batches_)
            (b.blended && depth ? stats_.blended_triangles : stats_.opaque_triangles) +=
                b.count / 3;
        if (!depth) stats_.opaque_triangles = 0;
    }

    // Canvas pixels -> clip space. A render target's first row is the image's top (SDL
    // reads it back unflipped); the window's is its bottom.
    const float sx = 2 * m.scale / static_cast<float>(width);
    const float sy = 2 * m.scale / static_cast<float>(height);
    const float ox = 2 * m.offset.x / static_cast<float>(width) - 1;
    const float oy = 2 * m.offset.y / static_cast<float>(height) - 1;
    for (const Program& p : programs_) {
        gl_.use_program(p.name);
        if (to_texture)
            gl_.uniform4f(p.map, sx, sy, ox, oy);
        else
            gl_.uniform4f(p.map, sx, -sy, ox, -oy);
    }

    gl_.viewport(0, 0, width, height);
    Vec2 size = m.canvas_size();
    const int cx = static_cast<int>(std::lround(m.offset.x));
    const int cy = static_cast<int>(std::lround(m.offset.y));
    const int cw = static_cast<int>(std::lround(size.x)),
              ch = static_cast<int>(std::lround(size.y));
    gl_.enable(GL_SCISSOR_TEST);
    gl_.scissor(cx, to_texture ? cy : height - cy - ch, cw, ch);
    if (depth) {
        gl_.enable(GL_DEPTH_TEST);
        gl_.depth_func(GL_LESS);
        gl_.depth_mask(GL_TRUE);
        gl_.clear_depth(1.0);
        gl_.clear(GL_DEPTH_BUFFER_BIT);
    } else {
        gl_.disable(GL_DEPTH_TEST);
    }

    // Each run of the frame fills a buffer of its own: refilling one that an earlier
    // draw of this frame still reads would make the driver wait for that draw.
    const int stream = stream_++ % kStreams;
    gl_.bind_vertex_array(vao_[stream]);
    gl_.bind_buffer(GL_ARRAY_BUFFER, vbo_[stream]);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
    if (bytes > vbo_bytes_[stream]) {
        vbo_bytes_[stream] = std::max(bytes, vbo_bytes_[stream] * 2);
        gl_.buffer_data(GL_ARRAY_BUFFER, vbo_bytes_[stream], nullptr, GL_DYNAMIC_DRAW);
    }
    gl_.buffer_sub_data(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
    gl_.blend_func_separate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.blend_equation_separate(GL_FUNC_ADD, GL_FUNC_ADD);

    GLuint bound = 0;
    int program = -1;
    int& draws = scene ? stats_.draw_calls : stats_.overlay_draw_calls;
    int& binds = scene ? stats_.texture_binds : stats_.overlay_texture_binds;
    auto run = [&](const Batch& b) {
        if (b.count <= 0) return;  // all of it left out or cut away
        GLuint tex = b.atlas ? b.atlas : textures_.get(*b.texture);
        if (tex && tex != bound) {
            gl_.bind_texture(GL_TEXTURE_2D, tex);
            bound = tex;
            ++binds;
        }
        int want = tex ? 1 : 0;
        if (want != program) gl_.use_program(programs_[program = want].name);
        gl_.draw_arrays(GL_TRIANGLES, b.first, b.count);
        ++draws;
    };
    if (depth) {
        gl_.disable(GL_BLEND);
        for (const Batch& b : batches_)
            if (!b.blended) run(b);
        gl_.enable(GL_BLEND);
        gl_.depth_mask(GL_FALSE);
        // Blended triangles come back to front; one at a depth equal to an opaque one's
        // was listed after it, so the tie shows it.
        gl_.depth_func(GL_LEQUAL);
        for (const Batch& b : batches_)
            if (b.blended) run(b);
    } else {
        // As SDL would: everything blended, in list order.
        gl_.enable(GL_BLEND);
        for (const Batch& b : batches_) run(b);
    }
    if (attached)
        gl_.framebuffer_renderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
}

}  // namespace eng
