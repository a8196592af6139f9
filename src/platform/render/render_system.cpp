#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"

namespace eng {

namespace {
const std::shared_ptr<const Texture> kNoTexture;
constexpr float kDepthFloor = 0.5f;
}  // namespace

RenderSystem::RenderSystem() : sun_direction(Vec3{-0.35f, 0.85f, -0.4f}.normalized()) {}

bool RenderSystem::View::sphere_hidden(Vec3 c, float radius) const {
    // A little slack so that rounding in the projection never keeps a sliver that this
    // test would have thrown away.
    float r = radius * 1.01f + 0.01f;
    if (c.z + r < frustum_near || c.z - r > frustum_far) return true;
    // Planes through the eye and the canvas edges; what lies wholly outside one of them
    // projects beside the canvas, where the pass drops it anyway.
    const float hw = Camera::kCanvasWidth * 0.5f, hh = Camera::kCanvasHeight * 0.5f;
    float lx = std::sqrt(ppu * ppu + hw * hw), ly = std::sqrt(ppu * ppu + hh * hh);
    return ppu * c.x + hw * c.z < -r * lx || -ppu * c.x + hw * c.z < -r * lx ||
           ppu * c.y + hh * c.z < -r * ly || -ppu * c.y + hh * c.z < -r * ly;
}

void RenderSystem::layout_and_draw(Engine& engine) {
    Camera* cam = Camera::drawing(engine);
    if (!cam) {
        // Menus without a 3D view still get a fresh list for the UI pass.
        list_.clear();
        scene_triangles_ = 0;
        return;
    }
    draw_scene(engine, *cam);
}

void RenderSystem::collect(const Object& o) {
    // Inactive subtrees are skipped whole: hidden menus and pooled objects cost nothing.
    if (!o.active_self()) return;
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* m = dynamic_cast<const MeshRenderer*>(c.get())) {
            if (m->mesh) meshes_.push_back(m);
        } else if (auto* l = dynamic_cast<const LineRenderer*>(c.get())) {
            if (l->positions.size() >= 2) lines_.push_back(l);
        }
    }
    for (auto& ch : o.children()) collect(*ch);
}

void RenderSystem::draw_scene(Engine& engine, const Camera& camera) {
    list_.clear();
    list_.clear_color = camera.clear_color;
    meshes_.clear();
    lines_.clear();
    pending_.clear();

    for (auto& r : engine.active_scene().roots()) collect(*r);
    for (auto& r : engine.persistent_scene().roots()) collect(*r);

    View view;
    view.to_view = camera.object().rotation().inverse();
    view.eye = camera.object().position();
    view.ppu = camera.pixels_per_unit();
    view.frustum_near = std::max(camera.near_clip, 1e-4f);
    view.frustum_far = std::max(camera.far_clip, camera.near_clip + 1e-3f);
    view.frustum = ViewFrustum(view.ppu, view.frustum_near, view.frustum_far);
    view.haze = &camera.haze;

    for (const MeshRenderer* m : meshes_) draw_mesh(view, *m);
    for (const LineRenderer* l : lines_) draw_line(view, *l);

    sort_pending();
    write_list();
    scene_triangles_ = pending_.size();
}

void RenderSystem::write_list() {
    // Each sort order gets its own slice of the depth range, later orders nearer, so a
    // depth test keeps "lower orders are drawn first whatever their depth". Within a
    // slice the value is 1 - nearest / depth: linear in 1 / depth (true across a
    // projected triangle) and spread over the depths this frame really has. A ground
    // clipped at the near plane would make "nearest" tiny and leave too few steps for
    // the far hills and the wall set half a unit before them, so nearer than
    // kDepthFloor counts as nearest (only the last half unit before the eye shares one
    // value, and there the list's back-to-front order decides).
    layers_.clear();
    for (uint32_t i : order_) {
        const Pending& p = pending_[i];
        if (layers_.empty() || layers_.back().order != p.order)
            layers_.push_back({p.order, p.depth});
        for (const DrawVertex& v : p.v)
            layers_.back().nearest = std::min(layers_.back().nearest, v.depth);
    }
    const float slice = layers_.empty() ? 1 : 1.0f / static_cast<float>(layers_.size());
    size_t layer = 0;
    for (uint32_t i : order_) {
        Pending& p = pending_[i];
        while (layers_[layer].order != p.order) ++layer;
        const float nearest = std::max(layers_[layer].nearest, kDepthFloor);
        const float base = static_cast<float>(layers_.size() - 1 - layer);
        for (DrawVertex& v : p.v) {
            float in_slice = 1 - nearest / std::max(v.depth, nearest);
            v.depth = std::min((base + in_slice) * slice, 1.0f);
        }
        list_.triangle(p.v[0], p.v[1], p.v[2], *p.texture,
                       p.opaque ? DrawCommand::Pass::Opaque : DrawCommand::Pass::Blended);
    }
}

namespace {
// Sort key of a pending triangle: its sort order ascending in the high half, its depth
// descending in the low half, both as unsigned integers that compare like the numbers.
uint64_t sort_key(int order, float depth) {
    if (depth == 0) depth = 0;  // -0 and +0 are the same depth
    uint32_t d;
    std::memcpy(&d, &depth, sizeof d);
    d = (d & 0x80000000u) ? ~d : (d | 0x80000000u);
    uint32_t o = static_cast<uint32_t>(order) ^ 0x80000000u;
    return (static_cast<uint64_t>(o) << 32) | static_cast<uint64_t>(~d);
}
}  // namespace

void RenderSystem::sort_pending() {
    // Painter's algorithm: lower sort orders first, then farthest first; ties keep scene
    // order so the picture does not flicker. A stable byte-wise radix sort of the keys
    // gives exactly that order in a few linear passes.
    const size_t n = pending_.size();
    keys_.resize(n);
    order_.resize(n);
    order_scratch_.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        keys_[i] = sort_key(pending_[i].order, pending_[i].depth);
        order_[i] = i;
    }
    for (int shift = 0; shift < 64; shift += 8) {
        size_t count[257] = {};
        for (uint32_t i : order_) ++count[((keys_[i] >> shift) & 0xFF) + 1];
        // A byte every key shares (usually the sort order's) needs no pass.
        if (n == 0 || count[((keys_[order_[0]] >> shift) & 0xFF) + 1] == n) continue;
        for (int b = 0; b < 256; ++b) count[b + 1] += count[b];
        for (uint32_t i : order_) order_scratch_[count[(keys_[i] >> shift) & 0xFF]++] = i;
        order_.swap(order_scratch_);
    }
}

void RenderSystem::emit(int order, float depth, const std::shared_ptr<const Texture>* texture,
                        const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                        bool on_canvas) {
    // Triangles wholly beside the canvas would only cost the backend time.
    auto off = [&](auto get, float lo, float hi) {
        return (get(a) < lo && get(b) < lo && get(c) < lo) ||
               (get(a) > hi && get(b) > hi && get(c) > hi);
    };
    if (!on_canvas && (off([](const DrawVertex& v) { return v.pos.x; }, 0, Camera::kCanvasWidth) ||
                       off([](const DrawVertex& v) { return v.pos.y; }, 0, Camera::kCanvasHeight)))
        return;
    // Nothing behind shows through: every corner at full alpha (as the backend rounds
    // it) and a texture without see-through pixels.
    constexpr float kFull = 254.5f / 255.0f;
    bool opaque = a.color.a >= kFull && b.color.a >= kFull && c.color.a >= kFull &&
                  (!texture || !*texture || (*texture)->opaque());
    Pending p{order,
              depth,
              static_cast<uint32_t>(pending_.size()),
              opaque,
              texture ? texture : &kNoTexture,
              {a, b, c}};
    pending_.push_back(p);
}

void RenderSystem::emit_polygon(const View& view, std::vector<ClipVertex>& poly, int order,
                                const std::shared_ptr<const Texture>* texture) {
    unsigned all = 0;
    for (const ClipVertex& v : poly) all |= view.frustum.outcode(v.view);
    if (all != 0 && !view.frustum.clip_polygon(poly, scratch_)) return;
    float depth = 0;
    for (const ClipVertex& v : poly) depth += v.view.z;
    depth /= static_cast<float>(poly.size());
    auto dv = [&](const ClipVertex& v) {
        return DrawVertex{view.to_canvas(v.view), v.color, v.uv, v.view.z};
    };
    DrawVertex first = dv(poly[0]);
    for (size_t i = 1; i + 1 < poly.size(); ++i)
        emit(order, depth, texture, first, dv(poly[i]), dv(poly[i + 1]));
}

}  // namespace eng
