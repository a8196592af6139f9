// What one frame draws, in reference-canvas pixels (1920 x 1080, origin top-left,
// y down) so that the backend only scales. The 3D pass (cameras, meshes, lines)
// and the UI pass both append here; the SDL backend turns it into pixels.
// Free of SDL so that layout and projection are testable without a window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace eng {

class Texture;

// One vertex of a screen-space triangle.
struct DrawVertex {
    Vec2 pos;     // reference-canvas pixels, origin top-left, y down
    Color color;  // multiplied with the texture (white = texture as is)
    Vec2 uv;      // texture coordinates 0..1 (ignored without a texture)
    // Depth-buffer value of the 3D pass: 0 nearest, towards 1 farther. Unused by the
    // UI. A later sort order is always nearer than an earlier one, and within one
    // sort order the value is linear in 1 / camera depth, so a backend may
    // interpolate it across a projected triangle.
    float depth = 0;
};

// A run of text in one style, produced by the rich-text parser.
struct TextRun {
    std::string text;
    float size = 32;  // font size in reference pixels
    Color color;
    bool bold = false;
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A block of text laid out by the backend inside a rectangle.
struct TextItem {
    std::vector<TextRun> runs;
    Vec2 min, max;  // rectangle, reference pixels, top-left origin
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    float rotation_deg = 0;  // about the rectangle centre, clockwise on screen
};

// One draw command: a batch of triangles sharing a texture, or a text block.
struct DrawCommand {
    enum class Kind { Triangles, Text } kind = Kind::Triangles;
    // How a batch may be drawn. Overlay: exactly in list order (the UI). Opaque and
    // Blended are the 3D pass, listed back to front; a backend with a depth buffer may
    // draw the opaque ones in any order (every pixel of them covers what is behind) and
    // the blended ones after them, in list order, testing but not writing depth.
    enum class Pass { Overlay, Opaque, Blended } pass = Pass::Overlay;
    std::shared_ptr<const Texture> texture;  // null: flat colour
    std::vector<DrawVertex> vertices;        // 3 per triangle
    TextItem text;
};

// A rectangle that the commands from `from` on paint over opaquely: nothing an earlier
// command puts wholly inside it can show, and a backend may leave such triangles of the
// 3D pass out (a dialog's window hides most of a level behind it).
struct Occluder {
    Vec2 min, max;  // reference pixels, top-left origin
    size_t from = 0;
};

class DrawList {
  public:
    // Background colour the frame is cleared to.
    Color clear_color{0.5f, 0.7f, 0.9f, 1};
    std::vector<DrawCommand> commands;
    std::vector<Occluder> occluders;

    void clear() {
        commands.clear();
        occluders.clear();
    }
    // Appends a triangle; joins the previous batch when the texture and pass match.
    void triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                  const std::shared_ptr<const Texture>& tex = nullptr,
                  DrawCommand::Pass pass = DrawCommand::Pass::Overlay);
    // Axis-aligned quad with uv 0..1.
    void quad(Vec2 min, Vec2 max, Color color, const std::shared_ptr<const Texture>& tex = nullptr);
    void text(TextItem item);
    // Declares that what is appended next covers min..max opaquely (either corner first).
    void occlude(Vec2 a, Vec2 b);
    size_t triangle_count() const;
};

}  // namespace eng
