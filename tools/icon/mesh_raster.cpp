/*
 * Paints triangles into an antialiased RGBA picture without a depth buffer. add() copies each
 * mesh's triangles into one list, widens the shared bounds and keeps the list sorted far to near.
 * paint() maps a square of the scene onto a grid finer than the picture, lays the triangles over
 * each other in list order and averages the grid down to pixels. Everything has to be added before
 * painting, but paint() changes nothing and can be repeated at other sizes.
 */
#include "tools/icon/mesh_raster.h"

#include <algorithm>
#include <cmath>

namespace icon {

void MeshRaster::add(const eng::Mesh& mesh, eng::Vec3 offset) {
    for (size_t t = 0; t < mesh.triangle_count(); ++t) {
        Triangle tri;
        for (int k = 0; k < 3; ++k) {
            uint32_t i = mesh.indices[t * 3 + k];
            tri.p[k] = mesh.positions[i] + offset;
            // A vertex without a colour of its own gets the default one.
            tri.c[k] = i < mesh.colors.size() ? mesh.colors[i] : eng::Color{};
            min_.x = std::min(min_.x, tri.p[k].x);
            min_.y = std::min(min_.y, tri.p[k].y);
            max_.x = std::max(max_.x, tri.p[k].x);
            max_.y = std::max(max_.y, tri.p[k].y);
        }
        // The mean z stands for the whole triangle, and a larger z is farther away. Triangles that
        // cut through each other are therefore ordered as wholes, not per pixel.
        tri.depth = (tri.p[0].z + tri.p[1].z + tri.p[2].z) / 3;
        triangles_.push_back(tri);
    }
    // Far first; equal depths keep the order they were added in, as the art was built.
    std::stable_sort(triangles_.begin(), triangles_.end(),
                     [](const Triangle& a, const Triangle& b) { return a.depth > b.depth; });
}

std::vector<uint8_t> MeshRaster::paint(int size, eng::Vec2 centre, float half, int samples) const {
    const int n = std::max(1, samples);
    const int side = size * n;
    // Premultiplied colour per sample, painted over front to back by the painter's order.
    std::vector<eng::Color> px(static_cast<size_t>(side) * side, eng::Color{0, 0, 0, 0});
    // Samples per scene unit; half must be above zero. With size 8, samples 4 and half 1, side is
    // 32 and scale 16, so x = 0.125 around centre 0 lands at 18, midway through pixel 4 (samples
    // 16 to 19).
    const float scale = side / (2 * half);
    for (const Triangle& t : triangles_) {
        float sx[3], sy[3];
        for (int k = 0; k < 3; ++k) {
            sx[k] = (t.p[k].x - (centre.x - half)) * scale;
            sy[k] = ((centre.y + half) - t.p[k].y) * scale;  // rows go down
        }
        const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
        // A triangle seen edge-on covers nothing, and its area would be a divisor below.
        if (std::fabs(area) < 1e-9f) continue;
        // Clamping keeps the writes inside the grid; a triangle wholly outside leaves an empty
        // range.
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({sx[0], sx[1], sx[2]}))));
        int x1 = std::min(side - 1, static_cast<int>(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({sy[0], sy[1], sy[2]}))));
        int y1 = std::min(side - 1, static_cast<int>(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float cx = x + 0.5f, cy = y + 0.5f;
                // Barycentric weights; the sample is inside when all share the area's sign.
                float w0 = ((sx[1] - cx) * (sy[2] - cy) - (sx[2] - cx) * (sy[1] - cy)) / area;
                float w1 = ((sx[2] - cx) * (sy[0] - cy) - (sx[0] - cx) * (sy[2] - cy)) / area;
                float w2 = 1 - w0 - w1;
                // Dividing by the signed area makes inside weights positive for either winding. A
                // sample exactly on an edge counts as inside.
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                eng::Color c{t.c[0].r * w0 + t.c[1].r * w1 + t.c[2].r * w2,
                             t.c[0].g * w0 + t.c[1].g * w1 + t.c[2].g * w2,
                             t.c[0].b * w0 + t.c[1].b * w1 + t.c[2].b * w2,
                             t.c[0].a * w0 + t.c[1].a * w1 + t.c[2].a * w2};
                eng::Color& d = px[static_cast<size_t>(y) * side + x];
                // The new colour is weighted by its alpha and what lies beneath by the rest, so an
                // opaque one replaces it.
                d = {c.r * c.a + d.r * (1 - c.a), c.g * c.a + d.g * (1 - c.a),
                     c.b * c.a + d.b * (1 - c.a), c.a + d.a * (1 - c.a)};
            }
        }
    }
    // Each pixel is the mean of its n x n samples, back to straight alpha.
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            eng::Color sum{0, 0, 0, 0};
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const eng::Color& s = px[static_cast<size_t>(y * n + j) * side + x * n + i];
                    sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
                }
            const float a = sum.a / (n * n);
            // Dividing by summed alpha keeps edges from darkening: white on 8 of 16 samples sums
            // to 8 and 8, giving red 1 at alpha 0.5. An untouched pixel would divide by zero,
            // hence the check.
            eng::Color straight = a > 0 ? eng::Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a}
                                        : eng::Color{0, 0, 0, 0};
            uint8_t* o = &out[(static_cast<size_t>(y) * size + x) * 4];
            o[0] = straight.r8();
            o[1] = straight.g8();
            o[2] = straight.b8();
            o[3] = straight.a8();
        }
    }
    return out;
}

}  // namespace icon
