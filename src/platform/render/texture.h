// An RGBA8 image made by our own code (procedural kites, skies, flags) or decoded.
// `version` changes whenever the pixels do, so the backend re-uploads only then.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace eng {

class Texture {
  public:
    Texture(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 255) {}
    int width() const { return w_; }
    int height() const { return h_; }
    const uint8_t* data() const { return px_.data(); }
    unsigned version() const { return version_; }
    Color get(int x, int y) const;
    void set(int x, int y, Color c);
    void fill(Color c);
    // Sets every pixel from fn(u, v) with u, v in [0, 1] (pixel centres).
    void paint(const std::function<Color(float u, float v)>& fn);
    void touch() { ++version_; }
    // Whether every pixel has full alpha, so nothing behind shows through. Found once
    // per version.
    bool opaque() const;

    static std::shared_ptr<Texture> make(int w, int h,
                                         const std::function<Color(float u, float v)>& fn);

  private:
    int w_, h_;
    std::vector<uint8_t> px_;
    unsigned version_ = 1;
    mutable unsigned opaque_version_ = 0;
    mutable bool opaque_ = true;
};

}  // namespace eng
