// The UI half of the scene drawer: a run of UI batches and text blocks gathered in list
// order from the atlas, and, with a depth buffer, its opaque flat shapes drawn first.
//
// Each triangle of the run takes a depth of its own, nearer the later it is listed.
// The opaque flat ones (window bodies, title bands, buttons) are drawn first, front to
// back, writing depth; the rest then blend in list order, testing depth without writing
// it. Whatever an opaque shape listed later covers fails the depth test instead of
// being blended only to be painted over, and what is listed after it passes: the
// picture is the painter's, pixel for pixel.
#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/sdl_gl_scene.h"
#include "platform/backend/sdl/sdl_text_renderer.h"
#include "platform/render/texture.h"

namespace eng {

namespace {

// The UI's share of the depth range, nearest first; each triangle a step farther back
// than the one listed after it. Steps are many depth-buffer units apart (24 bits).
constexpr float kUiDepth = 0.25f;
constexpr int kUiSteps = 1 << 16;

// Full alpha as 8 bits round it: nothing behind shows through.
bool opaque_corners(const uint8_t* a, const uint8_t* b, const uint8_t* c) {
    return a[3] == 255 && b[3] == 255 && c[3] == 255;
}

// At most how many triangles commands [first, last) make: a text block at most a quad
// per byte of its text.
size_t triangle_bound(const std::vector<DrawCommand>& commands, size_t first, size_t last) {
    size_t n = 0;
    for (size_t i = first; i < last; ++i) {
        const DrawCommand& c = commands[i];
        if (c.kind == DrawCommand::Kind::Text) {
            for (const TextRun& r : c.text.runs) n += 2 * r.text.size();
        } else {
            n += c.vertices.size() / 3;
        }
    }
    return n;
}

}  // namespace

void SdlGlScene::mark_flat_runs(const std::vector<DrawCommand>& commands, size_t first,
                                size_t last) {
    // Switching program and back costs about what a quarter of a screen of pixels costs
    // to fetch from a texture (measured on Mesa's software rasteriser), so a run of flat
    // shapes larger than that keeps the flat program and the rest take the atlas' white.
    constexpr double kWorthASwitch = 0.25 * 1920.0 * 1080.0;
    flat_run_.assign(last - first, 0);
    auto flat = [](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::Triangles && !c.texture;
    };
    for (size_t i = first; i < last;) {
        if (!flat(commands[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        double area = 0;
        for (; end < last && flat(commands[end]); ++end) {
            const auto& v = commands[end].vertices;
            for (size_t k = 0; k + 2 < v.size(); k += 3) {
                const Vec2 a = v[k].pos, b = v[k + 1].pos, c = v[k + 2].pos;
                area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
            }
        }
        if (area >= kWorthASwitch)
            std::fill(flat_run_.begin() + static_cast<std::ptrdiff_t>(i - first),
                      flat_run_.begin() + static_cast<std::ptrdiff_t>(end - first), 1);
        i = end;
    }
}

bool SdlGlScene::within_unit_uvs(const DrawCommand& cmd) {
    // A little beyond [0, 1] still clamps to the edge texels, as the ring reproduces.
    constexpr float kSlack = 1e-4f;
    for (const DrawVertex& v : cmd.vertices)
        if (v.uv.x < -kSlack || v.uv.x > 1 + kSlack || v.uv.y < -kSlack || v.uv.y > 1 + kSlack)
            return false;
    return true;
}

void SdlGlScene::append_from_atlas(const DrawCommand& cmd, const SdlGlUiAtlas::Region& r,
                                   bool flat) {
    constexpr float kTexelU = 1.0f / SdlGlUiAtlas::kWidth, kTexelV = 1.0f / SdlGlUiAtlas::kHeight;
    const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
    const float w = static_cast<float>(r.w), h = static_cast<float>(r.h);
    const size_t start = vertices_.size();
    append(cmd, false);
    for (size_t i = start; i < vertices_.size(); ++i) {
        Vertex& v = vertices_[i];
        if (flat) {
            // The middle of the white patch: every texel the filter reads there is white.
            v.u = (x0 + 0.5f) * kTexelU;
            v.v = (y0 + 0.5f) * kTexelV;
        } else {
            v.u = (x0 + std::clamp(v.u, 0.0f, 1.0f) * w) * kTexelU;
            v.v = (y0 + std::clamp(v.v, 0.0f, 1.0f) * h) * kTexelV;
        }
    }
}

bool SdlGlScene::append_text(const TextItem& item, const CanvasMapping& m, SdlTextRenderer& text,
                             bool stop_when_full) {
    const TextLayout& lay = text.laid_out(item, m);
    const Vec2 centre = (lay.rect_min + lay.rect_max) * 0.5f;
    const bool rotated = std::fabs(std::remainder(item.rotation_deg, 360.0f)) > 1e-3f;
    const float turn = item.rotation_deg * 3.14159265358979f / 180.0f;
    const float c = std::cos(turn), s = std::sin(turn);
    constexpr float kTexelU = 1.0f / SdlGlUiAtlas::kWidth, kTexelV = 1.0f / SdlGlUiAtlas::kHeight;
    for (const auto& line : lay.lines)
        for (const auto& seg : line.segments) {
            if (seg.text.empty() || seg.color.a <= 0) continue;
            const SdlGlUiAtlas::Region* r =
                atlas_.get(text.fonts(), seg.text, seg.pixels, seg.bold);
            if (!r && stop_when_full) return false;
            if (!r || r->w <= 0 || r->h <= 0) continue;
            // As the SDL path places strings: upright ones on whole pixels (a bitmap
            // drawn at a fraction of a pixel blurs), rotated ones about the block's centre.
            Vec2 corner[4];
            const auto w = static_cast<float>(r->w), h = static_cast<float>(r->h);
            const auto ox = static_cast<float>(r->ox), oy = static_cast<float>(r->oy);
            if (!rotated) {
                const auto x = static_cast<float>(std::lround(seg.x)) + ox;
                const auto y = static_cast<float>(std::lround(seg.top)) + oy;
                corner[0] = {x, y};
                corner[1] = {x + w, y};
                corner[2] = {x + w, y + h};
                corner[3] = {x, y + h};
            } else {
                const float x = seg.x + ox, y = seg.top + oy;
                const Vec2 local[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
                // Clockwise on screen, y down.
                for (int k = 0; k < 4; ++k) {
                    Vec2 d = local[k] - centre;
                    corner[k] = {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
                }
            }
            const float u0 = static_cast<float>(r->x) * kTexelU,
                        u1 = static_cast<float>(r->x + r->w) * kTexelU;
            const float v0 = static_cast<float>(r->y) * kTexelV,
                        v1 = static_cast<float>(r->y + r->h) * kTexelV;
            const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            const uint8_t rgba[4] = {seg.color.r8(), seg.color.g8(), seg.color.b8(),
                                     seg.color.a8()};
            auto put = [&](int k) {
                Vec2 p = m.to_canvas(corner[k]);
                vertices_.push_back(
                    {p.x, p.y, 0, {rgba[0], rgba[1], rgba[2], rgba[3]}, uv[k].x, uv[k].y});
            };
            for (int k : {0, 1, 2, 0, 2, 3}) put(k);
        }
    return true;
}

bool SdlGlScene::gather_overlay(const std::vector<DrawCommand>& commands, size_t first, size_t last,
                                bool depth, const CanvasMapping& m, SdlTextRenderer& text,
                                bool stop_when_full) {
    // The UI's flat shapes and pictures come from the atlas where they can, so that a
    // run of them shares one texture and one draw.
    static const std::shared_ptr<const Texture> no_texture;
    const SdlGlUiAtlas::Region* white = atlas_.white();
    if (!white && stop_when_full) return false;
    mark_flat_runs(commands, first, last);
    // Past that many triangles, depths would repeat and the order be lost.
    if (depth) depth = triangle_bound(commands, first, last) + 1 < kUiSteps;
    prepass_.clear();
    int step = 0;
    for (size_t i = first; i < last; ++i) {
        const DrawCommand& c = commands[i];
        const bool is_text = c.kind == DrawCommand::Kind::Text;
        if (!is_text && (c.kind != DrawCommand::Kind::Triangles || c.vertices.size() < 3)) continue;
        auto start = static_cast<GLint>(vertices_.size());
        GLuint atlas = 0;
        if (is_text) {
            if (!append_text(c.text, m, text, stop_when_full)) return false;
            atlas = atlas_.texture();
        } else {
            const bool own_program = flat_run_[i - first] != 0;
            const SdlGlUiAtlas::Region* r =
                !c.texture ? (own_program ? nullptr : white)
                           : (within_unit_uvs(c) ? atlas_.picture(c.texture) : nullptr);
            if (!r && atlas_.full() && stop_when_full) return false;
            if (r) {
                append_from_atlas(c, *r, !c.texture);
                atlas = atlas_.texture();
            } else {
                append(c, false);
            }
        }
        if (depth) {
            // A depth per triangle; the opaque flat ones move to the pre-pass.
            size_t keep = static_cast<size_t>(start);
            for (size_t t = static_cast<size_t>(start); t + 2 < vertices_.size(); t += 3) {
                const float z = kUiDepth * (1 - static_cast<float>(++step) / kUiSteps);
                Vertex* v = &vertices_[t];
                v[0].depth = v[1].depth = v[2].depth = z;
                if (!c.texture && !is_text && opaque_corners(v[0].rgba, v[1].rgba, v[2].rgba)) {
                    prepass_.insert(prepass_.end(), v, v + 3);
                } else {
                    if (keep != t)
                        std::copy(v, v + 3, vertices_.begin() + static_cast<std::ptrdiff_t>(keep));
                    keep += 3;
                }
            }
            vertices_.resize(keep);
        }
        auto n = static_cast<GLsizei>(vertices_.size()) - start;
        if (n == 0) continue;
        const std::shared_ptr<const Texture>* tex = atlas ? &no_texture : &c.texture;
        if (!batches_.empty() && batches_.back().atlas == atlas &&
            (atlas || *batches_.back().texture == *tex))
            batches_.back().count += n;
        else
            batches_.push_back({tex, start, n, true, atlas});
    }
    if (!prepass_.empty()) {
        // Front to back, so that what a nearer one covers is not shaded at all.
        const auto start = static_cast<GLint>(vertices_.size());
        for (size_t t = prepass_.size(); t >= 3; t -= 3)
            vertices_.insert(vertices_.end(), prepass_.begin() + static_cast<std::ptrdiff_t>(t - 3),
                             prepass_.begin() + static_cast<std::ptrdiff_t>(t));
        batches_.push_back({&no_texture, start, static_cast<GLsizei>(prepass_.size()), false});
    }
    return true;
}

}  // namespace eng
