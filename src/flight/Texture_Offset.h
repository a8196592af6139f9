// A texture shown scrolled: the picture wraps around as its offset grows. Our
// renderers have no texture offset, so the scrolled copy is repainted instead (the
// pictures scrolled this way are small).
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/render/texture.h"

class Texture_Offset {
  public:
    // Scrolls `source`; null gives an empty offset that draws nothing.
    explicit Texture_Offset(std::shared_ptr<const eng::Texture> source);
    // The scrolled copy, repainted for `offset` (in texture widths and heights).
    std::shared_ptr<const eng::Texture> at(eng::Vec2 offset);

  private:
    std::shared_ptr<const eng::Texture> source_;
    std::shared_ptr<eng::Texture> shown_;
    eng::Vec2 last_{-1, -1};
};
