#include "platform/device/toast.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_estimate.h"
#include "platform/ui/ui_kit.h"

namespace eng {

namespace {

Toast* g_toast = nullptr;

constexpr float kFontSize = 38;
constexpr float kMinFontSize = 22;
constexpr float kPillBottom = 120;  // canvas units above the bottom edge
constexpr float kPillMaxWidth = 1500;
constexpr float kSideInset = 44;  // the label's margin inside the pill's round ends
constexpr float kTopInset = 18;
constexpr float kLineHeight = 1.25f;  // of the font size: a little over the font's line spacing
constexpr double kFadeIn = 0.15, kFadeOut = 0.35;
const Color kPillColor{0.13f, 0.13f, 0.15f, 0.92f};

// The message's words, split at spaces.
std::vector<std::string> words_of(const std::string& message) {
    std::vector<std::string> words;
    std::string w;
    for (char c : message) {
        if (c == ' ' || c == '\n') {
            if (!w.empty()) words.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty()) words.push_back(w);
    return words;
}

}  // namespace

ToastLayout ToastLayout::of(const std::string& message) {
    const float room = kPillMaxWidth - 2 * kSideInset;
    std::vector<std::string> words = words_of(message);
    // A word too long for the widest pill (a file path) makes the face smaller, down to
    // a size still read at arm's length; the lines then wrap at the spaces.
    float longest = 0;
    for (const std::string& w : words) longest = std::max(longest, estimated_ems(w));
    ToastLayout out;
    out.font = kFontSize;
    if (longest * kFontSize > room) out.font = std::max(kMinFontSize, room / longest);
    const float space = estimated_ems(" ") * out.font;
    float line = 0, widest = 0;
    int lines = 1;
    for (const std::string& w : words) {
        float ww = estimated_ems(w) * out.font;
        float with = line > 0 ? line + space + ww : ww;
        if (line > 0 && with > room) {
            widest = std::max(widest, line);
            line = ww;
            ++lines;
        } else {
            line = with;
        }
    }
    widest = std::min(room, std::max(widest, line));
    out.lines = lines;
    out.size = {widest + 2 * kSideInset,
                static_cast<float>(lines) * out.font * kLineHeight + 2 * kTopInset + 10};
    return out;
}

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
    ToastLayout first = ToastLayout::of("");
    Object& pill = ui::panel(s, root, "Toast_Panel", {0.5f, 0}, {0, kPillBottom}, first.size,
                             kPillColor, first.size.y / 2, {0.5f, 0});
    // The label wraps inside the pill's straight part; the pill is sized to its lines.
    Object& text = ui::spanning(s, pill, "Toast_TXT");
    if (auto* rt = text.get<RectTransform>()) rt->size_delta = {-2 * kSideInset, -2 * kTopInset};
    ui::write(text, "", {.font = kFontSize, .color = {1, 1, 1, 1}, .wrap = true});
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
    ToastLayout fit = ToastLayout::of(message_);
    label_->font_size = fit.font;
    if (auto* rt = pill_->get<RectTransform>()) rt->size_delta = fit.size;
    // Round ends on one line, round corners on more.
    if (pill_image_) pill_image_->corner_radius = fit.lines == 1 ? fit.size.y / 2 : kFontSize;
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
