/*
 * Takes the object's texture once at start as the scroll source, then puts the scrolled copy in
 * its place each frame.
 */
#include "flight/Texture_Scroller.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"

void Texture_Scroller::on_start() {
    std::shared_ptr<const eng::Texture> source;
    if (auto* img = object().get<eng::Image>()) {
        source = img->texture;
    } else if (auto* mr = object().get<eng::MeshRenderer>()) {
        source = mr->material.texture;
    }
    scroll_ = std::make_unique<Texture_Offset>(std::move(source));
}

void Texture_Scroller::on_frame() {
    if (!scroll_) return;
    const float t = static_cast<float>(eng::Engine::current()->time().frame_time()) * scrollSpeed;
    auto tex = scroll_->at(direction_ * t);
    // With no texture found at start there is nothing to scroll, and the object's picture field is
    // left alone.
    if (!tex) return;
    if (auto* img = object().get<eng::Image>()) {
        img->texture = std::move(tex);
    } else if (auto* mr = object().get<eng::MeshRenderer>()) {
        mr->material.texture = std::move(tex);
    }
}
