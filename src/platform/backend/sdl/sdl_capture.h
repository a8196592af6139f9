// Pictures of draw lists without a visible window: render into a target texture
// of any size and write a PNG. Used by screenshots in tests and scripts (with
// SDL's off-screen driver no X server is needed) and by the running window.
#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class DrawList;
class SdlRenderer;

// Renders `list` at width x height with a private hidden renderer and writes a PNG.
// Chooses SDL's off-screen driver when the process has no display and SDL video is
// not open yet. False, with the reason in *error, on failure.
bool save_png(const DrawList& list, int width, int height, const std::string& path,
              std::string* error);

// Same, but with `drawer`'s renderer (e.g. the game window's), leaving its target as it was.
bool save_png(SdlRenderer& drawer, const DrawList& list, int width, int height,
              const std::string& path, std::string* error);

// Renders `list` into a new RGB surface of width x height (caller frees it with
// SDL_FreeSurface); nullptr on failure.
SDL_Surface* render_to_surface(SdlRenderer& drawer, const DrawList& list, int width, int height,
                               std::string* error);

// The drawer of the private hidden renderer that save_png uses, opened on first use;
// nullptr (and *error) when SDL cannot open one.
SdlRenderer* offscreen_renderer(std::string* error);

// Closes the private hidden renderer (it reopens on next use).
void close_offscreen_renderer();

}  // namespace eng
