/*
 * Expands the function list into one lookup per entry, carrying on past a missing one, so false
 * can leave others set.
 */
#include "platform/backend/sdl/sdl_gl_api.h"

#include <SDL2/SDL.h>

namespace eng {

bool GlApi::load() {
    bool all = true;
#define KITE_GL_LOAD(member, name)                                                  \
    member = reinterpret_cast<decltype(member)>(SDL_GL_GetProcAddress("gl" #name)); \
    all = all && member != nullptr;
    KITE_GL_FUNCTIONS(KITE_GL_LOAD)
#undef KITE_GL_LOAD
    return all;
}

}  // namespace eng
