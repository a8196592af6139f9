#include "platform/device/progress_dialog.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/engine.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/closable_panel.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_kit.h"

namespace eng {

namespace {

ProgressDialog* g_dialog = nullptr;

const Color kDim{0, 0, 0, 0.55f};
const Color kBox{0.98f, 0.98f, 0.98f, 1};
const Color kAccent{0.0f, 0.59f, 0.53f, 1};  // the spinner's teal
const Color kMessage{0.15f, 0.15f, 0.17f, 1};
constexpr float kBoxWidth = 760, kBoxHeight = 190;
constexpr float kSpinnerSize = 104;

// A ring open for a quarter of its turn, so that its turning is visible.
std::shared_ptr<const Texture> spinner_texture() {
    static auto tex = Texture::make(128, 128, [](float u, float v) {
        float dx = u - 0.5f, dy = v - 0.5f;
        float r = std::hypot(dx, dy) * 2;
        float band = std::fabs(r - 0.82f) - 0.12f;
        float a = std::clamp(0.5f - band / 0.03f, 0.0f, 1.0f);
        // Angle clockwise from the top in 0..1; the last quarter fades out like a tail.
        float turn = std::atan2(dx, -dy) / (2 * kPi);
        if (turn < 0) turn += 1;
        a *= std::clamp((0.78f - turn) / 0.12f, 0.0f, 1.0f);
        return Color{1, 1, 1, a};
    });
    return tex;
}

}  // namespace

ProgressDialog* ProgressDialog::current() {
    return g_dialog;
}

void ProgressDialog::show(std::string message) {
    Engine* e = Engine::current();
    if (!e) return;
    ProgressDialog* d = g_dialog ? g_dialog : &create(*e);
    d->message_ = std::move(message);
    if (d->label_) d->label_->set_text(d->message_);
    if (d->cover_) d->cover_->set_active(true);
}

void ProgressDialog::hide() {
    if (g_dialog && g_dialog->cover_) g_dialog->cover_->set_active(false);
}

ProgressDialog& ProgressDialog::create(Engine& e) {
    Scene& s = e.persistent_scene();
    Object& root = s.create("Progress_Dialog_Can");
    root.set_active(false);  // hooks wait until the tree is complete
    root.add<Canvas>(kSortOrder);

    // The dim layer takes every touch: nothing under a progress dialog can be pressed.
    Object& cover = ui::spanning(s, root, "Progress_Dialog");
    ui::paint(cover, kDim).raycast_target = true;
    // Like the touches, the back key stops at it: the dialog cannot be cancelled, and
    // the panel under it must not close behind the player's back.
    cover.add<ClosablePanel>([] {});
    Object& box = ui::panel(s, cover, "Progress_Dialog_Panel", {0.5f, 0.5f}, {0, 0},
                            {kBoxWidth, kBoxHeight}, kBox, 14);
    // The box catches touches too, like the dim layer around it.
    box.get<Image>()->raycast_target = true;
    ui::image(s, box, "Progress_Dialog_Spinner", spinner_texture(), {0, 0.5f},
              {40 + kSpinnerSize / 2, 0}, {kSpinnerSize, kSpinnerSize}, kAccent);
    Object& label = ui::spanning(s, box, "Progress_Dialog_TXT");
    label.get<RectTransform>()->set_offsets({80 + kSpinnerSize, 20}, {-40, -20});
    ui::write(label, "", {.font = 44, .color = kMessage, .align = TextAlign::MiddleLeft});
    cover.set_active(false);

    ProgressDialog& d = root.add<ProgressDialog>();
    root.set_active(true);
    return d;
}

void ProgressDialog::on_created() {
    if (g_dialog && g_dialog != this) return;
    g_dialog = this;
    cover_ = object().find_child("Progress_Dialog");
    spinner_ = object().find_child("Progress_Dialog/Progress_Dialog_Panel/Progress_Dialog_Spinner");
    if (Object* l =
            object().find_child("Progress_Dialog/Progress_Dialog_Panel/Progress_Dialog_TXT"))
        label_ = l->get<Text>();
}

void ProgressDialog::on_destroyed() {
    if (g_dialog == this) g_dialog = nullptr;
}

bool ProgressDialog::showing() const {
    return cover_ && cover_->active_self();
}

float ProgressDialog::spinner_angle() const {
    return spinner_ ? spinner_->local_euler().z : 0;
}

void ProgressDialog::on_frame() {
    if (!showing() || !spinner_) return;
    Engine* e = Engine::current();
    if (!e) return;
    // Real time, so the spinner turns while the game's clock is stopped; minus, so
    // that it turns clockwise on screen.
    float step = static_cast<float>(e->time().real_delta()) * kSpinDegreesPerSecond;
    spinner_->set_local_euler({0, 0, wrap_degrees(spinner_angle() - step)});
}

}  // namespace eng
