// Paints flat meshes seen from the front (from -z, +x right, +y up) into RGBA pixels with
// a transparent background: triangles far to near (larger z first), each filled with its
// vertices' colours blended across it, edges smoothed by sampling every pixel several times.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace icon {

class MeshRaster {
  public:
    // Adds `mesh`, moved by `offset`.
    void add(const eng::Mesh& mesh, eng::Vec3 offset = {});
    // The smallest box holding every triangle added, in the x-y plane.
    eng::Vec2 min() const { return min_; }
    eng::Vec2 max() const { return max_; }

    // size x size pixels, rows from the top, 4 bytes each (straight alpha). The region
    // [centre - half, centre + half] in both axes fills the picture.
    std::vector<uint8_t> paint(int size, eng::Vec2 centre, float half, int samples = 4) const;

  private:
    struct Triangle {
        eng::Vec3 p[3];
        eng::Color c[3];
        float depth;
    };
    std::vector<Triangle> triangles_;
    eng::Vec2 min_{1e9f, 1e9f}, max_{-1e9f, -1e9f};
};

}  // namespace icon
