/*
 * Collects a frame's drawing as an ordered command list. Triangles extend the last command when
 * they can, while each text block gets its own. Occluders refer to commands by index, so list
 * order carries meaning.
 */
#include "platform/render/draw_list.h"

#include <algorithm>

namespace eng {

void DrawList::triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                        const std::shared_ptr<const Texture>& tex, DrawCommand::Pass pass) {
    // Never into a command an occluder declared since then would count as hidden.
    const bool after_occluder = !occluders.empty() && occluders.back().from == commands.size();
    // Only the last command is considered, which keeps list order. The kind test matters because a
    // text command also has a null texture and the Overlay pass, so flat triangles would otherwise
    // join it.
    if (commands.empty() || after_occluder || commands.back().kind != DrawCommand::Kind::Triangles ||
        commands.back().texture != tex || commands.back().pass != pass) {
        DrawCommand cmd;
        cmd.texture = tex;
        cmd.pass = pass;
        commands.push_back(std::move(cmd));
    }
    auto& v = commands.back().vertices;
    v.push_back(a);
    v.push_back(b);
    v.push_back(c);
}

void DrawList::quad(Vec2 mn, Vec2 mx, Color color, const std::shared_ptr<const Texture>& tex) {
    DrawVertex tl{{mn.x, mn.y}, color, {0, 0}}, tr{{mx.x, mn.y}, color, {1, 0}};
    DrawVertex bl{{mn.x, mx.y}, color, {0, 1}}, br{{mx.x, mx.y}, color, {1, 1}};
    triangle(tl, tr, br, tex);
    triangle(tl, br, bl, tex);
}

void DrawList::text(TextItem item) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = std::move(item);
    commands.push_back(std::move(cmd));
}

void DrawList::occlude(Vec2 a, Vec2 b) {
    Occluder o{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)},
               commands.size()};
    // With 5 commands listed, from is 5, the index the next command will get. Rectangles without
    // area are dropped.
    if (o.max.x > o.min.x && o.max.y > o.min.y) occluders.push_back(o);
}

size_t DrawList::triangle_count() const {
    size_t n = 0;
    for (auto& c : commands) n += c.vertices.size() / 3;
    return n;
}

}  // namespace eng
