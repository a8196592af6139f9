/*
 * Repaints a private copy of the source, shifted by whole texels, only when that shift changes.
 */
#include "flight/Texture_Offset.h"

#include <cmath>

Texture_Offset::Texture_Offset(std::shared_ptr<const eng::Texture> source)
    : source_(std::move(source)) {
    if (source_) shown_ = std::make_shared<eng::Texture>(source_->width(), source_->height());
}

std::shared_ptr<const eng::Texture> Texture_Offset::at(eng::Vec2 offset) {
    if (!source_) return nullptr;
    const int w = source_->width(), h = source_->height();
    // Subtracting the floor keeps the fraction positive, so negative offsets wrap too: -0.25 on a
    // width of 64 gives 48.
    const int dx = static_cast<int>(std::floor((offset.x - std::floor(offset.x)) * w)) % w;
    const int dy = static_cast<int>(std::floor((offset.y - std::floor(offset.y)) * h)) % h;
    const eng::Vec2 whole{static_cast<float>(dx), static_cast<float>(dy)};
    // last_ starts at (-1, -1), which no shift can equal, so the first call always paints.
    if (whole == last_) return shown_;
    last_ = whole;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) shown_->set(x, y, source_->get((x + dx) % w, (y + dy) % h));
    return shown_;
}
