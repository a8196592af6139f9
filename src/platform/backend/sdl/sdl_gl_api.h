// The OpenGL entry points the scene drawer uses, looked up through SDL in the context
// of an SDL "opengl" renderer, so nothing links against libGL and no loader library
// is needed. Members are the names in snake case: gl.draw_arrays(...) calls glDrawArrays.
#pragma once

#define GL_GLEXT_PROTOTYPES
#include <SDL2/SDL_opengl.h>

namespace eng {

// clang-format off
#define KITE_GL_FUNCTIONS(X) \
    X(get_string, GetString) X(get_integerv, GetIntegerv) X(get_error, GetError) \
    X(enable, Enable) X(disable, Disable) X(is_enabled, IsEnabled) X(viewport, Viewport) \
    X(scissor, Scissor) X(clear, Clear) X(clear_depth, ClearDepth) X(depth_func, DepthFunc) \
    X(depth_mask, DepthMask) X(blend_func_separate, BlendFuncSeparate) \
    X(blend_equation_separate, BlendEquationSeparate) X(draw_arrays, DrawArrays) \
    X(gen_textures, GenTextures) X(delete_textures, DeleteTextures) \
    X(bind_texture, BindTexture) X(tex_image2d, TexImage2D) X(tex_sub_image2d, TexSubImage2D) \
    X(tex_parameteri, TexParameteri) \
    X(active_texture, ActiveTexture) X(pixel_storei, PixelStorei) X(gen_buffers, GenBuffers) \
    X(delete_buffers, DeleteBuffers) X(bind_buffer, BindBuffer) X(buffer_data, BufferData) \
    X(buffer_sub_data, BufferSubData) \
    X(gen_vertex_arrays, GenVertexArrays) X(delete_vertex_arrays, DeleteVertexArrays) \
    X(bind_vertex_array, BindVertexArray) X(vertex_attrib_pointer, VertexAttribPointer) \
    X(enable_vertex_attrib_array, EnableVertexAttribArray) X(create_shader, CreateShader) \
    X(delete_shader, DeleteShader) X(shader_source, ShaderSource) \
    X(compile_shader, CompileShader) X(get_shaderiv, GetShaderiv) \
    X(get_shader_info_log, GetShaderInfoLog) X(create_program, CreateProgram) \
    X(delete_program, DeleteProgram) X(attach_shader, AttachShader) \
    X(bind_attrib_location, BindAttribLocation) X(link_program, LinkProgram) \
    X(get_programiv, GetProgramiv) X(get_program_info_log, GetProgramInfoLog) \
    X(use_program, UseProgram) X(get_uniform_location, GetUniformLocation) \
    X(uniform1i, Uniform1i) X(uniform1f, Uniform1f) X(uniform4f, Uniform4f) \
    X(gen_renderbuffers, GenRenderbuffers) X(delete_renderbuffers, DeleteRenderbuffers) \
    X(bind_renderbuffer, BindRenderbuffer) X(renderbuffer_storage, RenderbufferStorage) \
    X(framebuffer_renderbuffer, FramebufferRenderbuffer) \
    X(check_framebuffer_status, CheckFramebufferStatus)
// clang-format on

struct GlApi {
#define KITE_GL_MEMBER(member, name) decltype(&::gl##name) member = nullptr;
    KITE_GL_FUNCTIONS(KITE_GL_MEMBER)
#undef KITE_GL_MEMBER

    // Looks every entry point up in the current context; false when one is missing.
    bool load();
};

}  // namespace eng
