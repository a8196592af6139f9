#include "platform/device/toast.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_kit.h"

namespace eng {

namespace {

Toast* g_toast = nullptr;

constexpr float kFontSize = 38;
constexpr float kPillHeight = 92;
constexpr float kPillBottom = 120;  // canvas units above the bottom edge
constexpr float kPillMaxWidth = 1500;
constexpr double kFadeIn = 0.15, kFadeOut = 0.35;
const Color kPillColor{0.13f, 0.13f, 0.15f, 0.92f};

// Without a way to measure glyphs here, the pill is sized from the character count:
// DejaVu Sans averages a little over half an em per character.
float pill_width(const std::string& message) {
    float chars = static_cast<float>(message.size());
    return std::min(kPillMaxWidth, chars * kFontSize * 0.56f + 110);
}

}  // namespace

Toast* Toast::current() {
    return g_toast;
}

void Toast::show(std::string message) {
    Engine* e = Engine::current();
    if (!e) return;
    Toast* t = g_toast ? g_toast : &create(*e);
    t->present(std::move(message));
}

Toast& Toast::create(Engine& e) {
    Scene& s = e.persistent_scene();
    Object& root = s.create("Toast_Can");
    root.set_active(false);  // hooks wait until the tree is complete
    root.add<Canvas>(kSortOrder);
    // A toast never takes a touch from the game: the kit's panels let touches through.
    Object& pill = ui::panel(s, root, "Toast_Panel", {0.5f, 0}, {0, kPillBottom},
                             {400, kPillHeight}, kPillColor, kPillHeight / 2, {0.5f, 0});
    ui::write(ui::spanning(s, pill, "Toast_TXT", {0, 0}, {1, 1}, 20), "",
              {.font = kFontSize, .color = {1, 1, 1, 1}, .wrap = false});
    pill.set_active(false);
    Toast& t = root.add<Toast>();
    root.set_active(true);
    return t;
}

void Toast::on_created() {
    if (g_toast && g_toast != this) return;
    g_toast = this;
    pill_ = object().find_child("Toast_Panel");
    if (pill_) {
        pill_image_ = pill_->get<Image>();
        if (Object* l = pill_->find_child("Toast_TXT")) label_ = l->get<Text>();
    }
}

void Toast::on_destroyed() {
    if (g_toast == this) g_toast = nullptr;
}

void Toast::present(std::string message) {
    message_ = std::move(message);
    shown_for_ = 0;
    if (!pill_ || !label_) return;
    label_->set_text(message_);
    if (auto* rt = pill_->get<RectTransform>()) rt->size_delta.x = pill_width(message_);
    pill_->set_active(true);
    apply_fade();
}

bool Toast::showing() const {
    return pill_ && pill_->active_self();
}

void Toast::on_frame() {
    if (!showing()) return;
    // Real time: a toast must also leave while the game's clock is stopped.
    if (Engine* e = Engine::current()) shown_for_ += e->time().real_delta();
    apply_fade();
    if (shown_for_ >= kShortSeconds - GameTime::kTolerance) pill_->set_active(false);
}

void Toast::apply_fade() {
    float alpha = 1;
    if (shown_for_ < kFadeIn) alpha = static_cast<float>(shown_for_ / kFadeIn);
    if (shown_for_ > kShortSeconds - kFadeOut)
        alpha = static_cast<float>((kShortSeconds - shown_for_) / kFadeOut);
    alpha = clamp01(alpha);
    if (pill_image_) pill_image_->color = kPillColor.with_alpha(kPillColor.a * alpha);
    if (label_) label_->color = Color{1, 1, 1, alpha};
}

}  // namespace eng
