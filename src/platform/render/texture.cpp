/*
 * Reads and writes RGBA8 pixels stored row by row, four bytes each; writes that land inside the
 * image advance version_, which opaque() uses to know when its cached alpha scan is stale.
 */
#include "platform/render/texture.h"

namespace eng {

Color Texture::get(int x, int y) const {
    // Outside the image reads as transparent black.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    const uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    return Color::rgb8(p[0], p[1], p[2], p[3]);
}

void Texture::set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    p[0] = c.r8();
    p[1] = c.g8();
    p[2] = c.b8();
    p[3] = c.a8();
    ++version_;
}

bool Texture::opaque() const {
    if (opaque_version_ != version_) {
        opaque_ = true;
        // Starts at the first alpha byte and stops at the first one below 255.
        for (size_t i = 3; i < px_.size() && opaque_; i += 4) opaque_ = px_[i] == 255;
        opaque_version_ = version_;
    }
    return opaque_;
}

void Texture::fill(Color c) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) set(x, y, c);
}

void Texture::paint(const std::function<Color(float, float)>& fn) {
    // Half-pixel offsets sample the centres: width 4 gives u from 0.125 to 0.875.
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) set(x, y, fn((x + 0.5f) / w_, (y + 0.5f) / h_));
}

std::shared_ptr<Texture> Texture::make(int w, int h, const std::function<Color(float, float)>& fn) {
    auto t = std::make_shared<Texture>(w, h);
    t->paint(fn);
    return t;
}

}  // namespace eng
