/*
 * Keeps a scene's objects as a tree: the scene owns the roots, each object owns its children, and
 * lookups walk down from the roots. Name lookups share one pair of helpers, with a flag for
 * whether inactive objects count, while tag lookups go through visit(). A root changes scenes by
 * take_root() followed by adopt_root(). Creating, taking and adopting each report to
 * ComponentIndex::note_change().
 */
#include "platform/core/scene.h"

#include "platform/core/component_index.h"
#include "platform/core/engine.h"

namespace eng {

Scene::~Scene() = default;

Object& Scene::create(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(std::move(name), this);
    Object& ref = *o;
    if (parent) {
        ref.parent_ = parent;
        // The parent's scene wins over the one create() was called on.
        ref.scene_ = parent->scene_;
        ref.active_in_hierarchy_ = parent->active_in_hierarchy_;
        parent->children_.push_back(std::move(o));
    } else {
        roots_.push_back(std::move(o));
    }
    ComponentIndex::note_change();
    return ref;
}

void Scene::end_build() {
    // Builds nest, so building() stays true until the outermost one ends; a surplus call at 0
    // changes nothing.
    if (building_ > 0) --building_;
}

static Object* find_in(const std::vector<std::unique_ptr<Object>>& list, std::string_view name,
                       bool need_active) {
    for (auto& o : list) {
        // Skipping an inactive object skips its whole branch, so a hit reached from the roots has
        // only active ancestors.
        if (need_active && !o->active_self()) continue;
        if (o->name() == name) return o.get();
        if (Object* f = find_in(o->children(), name, need_active)) return f;
    }
    return nullptr;
}

static Object* find_path(const std::vector<std::unique_ptr<Object>>& roots, std::string_view path,
                         bool need_active) {
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) return find_in(roots, path, need_active);
    std::string_view first = path.substr(0, slash);
    // A path may start at any object with the first name, not only at a root.
    std::vector<Object*> starts;
    std::function<void(const std::vector<std::unique_ptr<Object>>&)> walk =
        [&](const std::vector<std::unique_ptr<Object>>& l) {
            for (auto& o : l) {
                if (need_active && !o->active_self()) continue;
                if (o->name() == first) starts.push_back(o.get());
                walk(o->children());
            }
        };
    walk(roots);
    // For "a/b" with two objects named "a", the second is tried when the first has no usable "b".
    for (Object* s : starts) {
        Object* o = s->find_child(path.substr(slash + 1));
        if (o && (!need_active || o->active_in_hierarchy())) return o;
    }
    return nullptr;
}

Object* Scene::find(std::string_view p) const {
    return find_path(roots_, p, true);
}
Object* Scene::find_any(std::string_view p) const {
    return find_path(roots_, p, false);
}

Object* Scene::find_with_tag(std::string_view tag) const {
    Object* hit = nullptr;
    visit([&](Object& o) {
        // visit() cannot stop early, so the !hit test keeps the first match.
        if (!hit && o.tag() == tag && o.active_in_hierarchy()) hit = &o;
    });
    return hit;
}

void Scene::find_all_with_tag(std::string_view tag, std::vector<Object*>& out) const {
    visit([&](Object& o) {
        if (o.tag() == tag && o.active_in_hierarchy()) out.push_back(&o);
    });
}

void Scene::visit(const std::function<void(Object&)>& fn) const {
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->visit(fn);
}

std::unique_ptr<Object> Scene::take_root(Object* o) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == o) {
            // Ownership moves out before the erase, which then destroys only an empty pointer.
            auto p = std::move(*it);
            roots_.erase(it);
            ComponentIndex::note_change();
            return p;
        }
    return nullptr;
}

void Scene::adopt_root(std::unique_ptr<Object> o) {
    o->visit([this](Object& x) { x.scene_ = this; });
    roots_.push_back(std::move(o));
    ComponentIndex::note_change();
}

size_t Scene::root_index(const Object* o) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == o) return i;
    return 0;
}

}  // namespace eng
