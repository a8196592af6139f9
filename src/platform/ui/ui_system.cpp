#include "platform/ui/ui_system.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/closable_panel.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_drawable.h"

namespace eng {

namespace {

bool live(const Component* c) {
    return c && c->active_and_enabled();
}

// Whether a touch at `p` stops at this object.
bool catches(const Object& o, Vec2 p) {
    bool hit_area = false;
    for (auto& c : o.components()) {
        if (!c->active_and_enabled()) continue;
        if (auto* img = c->as<Image>(); img && img->raycast_target) hit_area = true;
        if (auto* pt = c->as<PointerTarget>(); pt && pt->catches_touches()) hit_area = true;
    }
    return hit_area && ui_frame(o).canvas_bounds().contains(p);
}

// The pointer target that receives touches hitting `o`: on it or its nearest parent.
Component* receiver_for(Object* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (c->as<PointerTarget>() && live(c.get())) return c.get();
    return nullptr;
}

// A live pointer target on a parent of the receiver's object that claims the touch.
Component* taker_above(Component* receiver, const Touch& t) {
    for (Object* o = receiver->object().parent(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* pt = c->as<PointerTarget>(); pt && live(c.get()) && pt->takes_over_drag(t))
                return c.get();
    return nullptr;
}

Object* topmost_hit(const std::vector<Object*>& order, Vec2 p) {
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->active_in_hierarchy() && catches(**it, p)) return *it;
    return nullptr;
}

// Offers a wheel turn to the pointer targets under the pointer, innermost first,
// until one uses it: a turn over a card of a strip scrolls the strip.
void route_wheel(const std::vector<Object*>& order, const WheelTurn& w) {
    for (Object* o = topmost_hit(order, w.position); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* pt = c->as<PointerTarget>(); pt && live(c.get()) && pt->pointer_wheel(w))
                return;
}

}  // namespace

std::vector<Object*> UiSystem::draw_order(Engine& e) const {
    // Root canvases: an active canvas with no canvas above it. A canvas nested in
    // another draws as part of its parent's tree.
    // The index keeps the live canvases and the active objects in tree order (active
    // scene, then persistent), as a walk of both scenes would meet them.
    ComponentIndex& index = e.index();
    std::vector<std::pair<Canvas*, size_t>> roots;
    for (Canvas* cv : index.of_type<Canvas>()) {
        Object& o = cv->object();
        // An object's first canvas speaks for it.
        if (o.get<Canvas>() != cv || !live(cv)) continue;
        bool nested = false;
        for (Object* p = o.parent(); p && !nested; p = p->parent()) nested = p->get<Canvas>();
        if (!nested) roots.push_back({cv, roots.size()});
    }
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
        return a.first->sort_order < b.first->sort_order;
    });
    std::vector<Object*> order;
    const auto& active = index.active_objects();
    for (auto& [cv, seq] : roots) {
        auto [first, last] = index.subtree(cv->object());
        order.insert(order.end(), active.begin() + static_cast<std::ptrdiff_t>(first),
                     active.begin() + static_cast<std::ptrdiff_t>(last));
    }
    return order;
}

Object* UiSystem::raycast(Engine& e, Vec2 p) const {
    return topmost_hit(draw_order(e), p);
}

bool UiSystem::touch_over_ui(int touch_id) const {
    auto it = presses_.find(touch_id);
    return it != presses_.end() && it->second.over_ui;
}

void UiSystem::input(Engine& e) {
    Input* in = e.system<Input>();
    if (!in) return;
    route(e, *in);
    close_top_panel(*in);
}

void UiSystem::close_top_panel(Input& in) {
    if (!in.key_down(Key::Escape)) return;
    ClosablePanel* top = panels_.top();
    if (!top) return;
    in.take_key_down(Key::Escape);
    top->close();
}

void UiSystem::route(Engine& e, const Input& in) {
    std::vector<Object*> order = draw_order(e);
    std::vector<Component*> targets;
    for (Object* o : order)
        for (auto& c : o->components())
            if (c->as<PointerTarget>() && live(c.get())) targets.push_back(c.get());
    std::unordered_set<Component*> known(targets.begin(), targets.end());

    // Forget touches that are gone, and receivers that are no longer live (a
    // receiver destroyed since the last frame is never touched again).
    std::erase_if(presses_, [&in](const auto& kv) { return in.touch(kv.first) == nullptr; });
    for (auto& [id, press] : presses_)
        if (press.receiver && !known.count(press.receiver)) press.receiver = nullptr;

    auto target_of = [](Component* c) { return c->as<PointerTarget>(); };
    for (const Touch& t : in.touches()) {
        if (t.phase == Touch::Phase::Began) {
            Object* hit = topmost_hit(order, t.position);
            Press p{hit != nullptr, receiver_for(hit)};
            presses_[t.id] = p;
            if (p.receiver) target_of(p.receiver)->pointer_down(t);
            continue;
        }
        auto it = presses_.find(t.id);
        if (it == presses_.end()) continue;
        Press& p = it->second;
        // A listener earlier in this pass may have switched the receiver off.
        if (p.receiver && !live(p.receiver)) p.receiver = nullptr;
        if (!p.receiver) continue;
        if (t.phase == Touch::Phase::Moved) {
            // A scroller above the receiver may claim a touch that moves far enough;
            // the receiver then lets go as if the touch had ended off it.
            if (Component* taker = taker_above(p.receiver, t)) {
                Component* old = p.receiver;
                p.receiver = taker;
                target_of(old)->pointer_up(t, false);
                target_of(taker)->pointer_down(t);
            }
            target_of(p.receiver)->pointer_drag(t);
        } else if (t.phase == Touch::Phase::Ended) {
            Component* r = p.receiver;
            p.receiver = nullptr;
            bool over = receiver_for(topmost_hit(order, t.position)) == r;
            target_of(r)->pointer_up(t, over);
        }
    }
    for (const WheelTurn& w : in.wheel_turns()) route_wheel(order, w);
    for (Component* c : targets)
        if (live(c)) target_of(c)->after_touches(e);
}

void UiSystem::layout_and_draw(Engine& e) {
    std::vector<Object*> order = draw_order(e);
    for (Object* o : order)
        for (auto& c : o->components())
            if (auto* pt = c->as<PointerTarget>(); pt && live(c.get())) pt->before_draw();
    if (!target_) return;
    for (Object* o : order) {
        // A widget's visuals may have switched objects off just now.
        if (!o->active_in_hierarchy()) continue;
        for (auto& c : o->components()) {
            if (!live(c.get())) continue;
            if (auto* img = c->as<Image>())
                img->draw(*target_);
            else if (auto* txt = c->as<Text>())
                txt->draw(*target_);
            else if (auto* extra = c->as<UiDrawable>())
                extra->draw_ui(*target_);
        }
    }
}

bool touch_over_ui(int touch_id) {
    if (Engine* e = Engine::current())
        if (UiSystem* ui = e->system<UiSystem>()) return ui->touch_over_ui(touch_id);
    return false;
}

}  // namespace eng
