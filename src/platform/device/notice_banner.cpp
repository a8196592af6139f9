#include "platform/device/notice_banner.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_estimate.h"
#include "platform/ui/ui_kit.h"

namespace eng {

namespace {

NoticeBanner* g_banner = nullptr;

constexpr float kFontSize = 28;
constexpr float kPillTop = 150;  // canvas units below the top edge: under the top bars
constexpr float kPillHeight = 50;
constexpr float kPillMaxWidth = 1400;
constexpr float kSideInset = 36;  // the label's margin inside the pill's round ends
// The toast's dark pill, with the amber words of a warning.
const Color kPillColor{0.13f, 0.13f, 0.15f, 0.88f};
const Color kWordsColor{1.0f, 0.78f, 0.32f, 1.0f};

}  // namespace

NoticeBanner* NoticeBanner::current() {
    return g_banner;
}

void NoticeBanner::show(const std::string& message) {
    Engine* e = Engine::current();
    if (!e) return;
    NoticeBanner* b = g_banner ? g_banner : &create(*e);
    if (b->showing() && b->message_ == message) return;
    b->present(message);
}

void NoticeBanner::hide() {
    if (g_banner && g_banner->pill_) g_banner->pill_->set_active(false);
}

NoticeBanner& NoticeBanner::create(Engine& e) {
    Scene& s = e.persistent_scene();
    Object& root = s.create("Notice_Can");
    root.set_active(false);  // hooks wait until the tree is complete
    root.add<Canvas>(kSortOrder);
    // The kit's panels and labels let touches through: the notice never takes one.
    Object& pill = ui::panel(s, root, "Notice_Panel", {0.5f, 1}, {0, -kPillTop},
                             {kPillMaxWidth, kPillHeight}, kPillColor, kPillHeight / 2, {0.5f, 1});
    Object& text = ui::spanning(s, pill, "Notice_TXT");
    if (auto* rt = text.get<RectTransform>()) rt->size_delta = {-2 * kSideInset, 0};
    ui::write(text, "", {.font = kFontSize, .color = kWordsColor, .wrap = false});
    pill.set_active(false);
    NoticeBanner& b = root.add<NoticeBanner>();
    root.set_active(true);
    return b;
}

void NoticeBanner::on_created() {
    if (g_banner && g_banner != this) return;
    g_banner = this;
    pill_ = object().find_child("Notice_Panel");
    if (pill_)
        if (Object* l = pill_->find_child("Notice_TXT")) label_ = l->get<Text>();
}

void NoticeBanner::on_destroyed() {
    if (g_banner == this) g_banner = nullptr;
}

void NoticeBanner::present(const std::string& message) {
    message_ = message;
    if (!pill_ || !label_) return;
    // One line: a message longer than the widest pill is cut, not wrapped over the game.
    const float room = kPillMaxWidth - 2 * kSideInset;
    std::string line = fit_to_width(message, room, kFontSize);
    const float width = std::min(room, estimated_ems(line) * kFontSize);
    label_->set_text(std::move(line));
    if (auto* rt = pill_->get<RectTransform>())
        rt->size_delta = {width + 2 * kSideInset, kPillHeight};
    pill_->set_active(true);
}

bool NoticeBanner::showing() const {
    return pill_ && pill_->active_self();
}

}  // namespace eng
