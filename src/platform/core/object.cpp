/*
 * Keeps a tree of objects whose parents own their children, with each object's activity cached as
 * a flag and its transform stored relative to the parent. World poses are worked out on demand by
 * climbing to the root. Changes to activity, parent or components first bring the tree and flags
 * up to date and notify the component index, and only then let the engine wake or put to sleep the
 * components concerned. Those hooks run only in a scene that is live and not being built.
 */
#include "platform/core/object.h"

#include "platform/core/component_index.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace eng {

Object::Object(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}
Object::~Object() = default;

// Stops where the flag comes out unchanged, since the flags below depend on nothing else from
// above. A child switched off itself stays false, so its subtree is skipped.
void Object::sync_hierarchy_flag() {
    bool now = active_self_ && (!parent_ || parent_->active_in_hierarchy_);
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    for (auto& ch : children_) ch->sync_hierarchy_flag();
}

void Object::set_active(bool on) {
    if (active_self_ == on) return;
    // The old state has to be read before the flags are recomputed, because refresh_activity finds
    // out by comparison whether hooks are due.
    bool was = active_in_hierarchy();
    active_self_ = on;
    sync_hierarchy_flag();
    ComponentIndex::note_change();
    refresh_activity(was);
}

void Object::refresh_activity(bool was_active) {
    bool now = active_in_hierarchy();
    if (was_active == now) return;
    if (!scene_ || !scene_->live() || scene_->building()) return;
    collect_live(now);
}

// Walks the subtree whose activity just changed and runs the hooks that change implies.
void Object::collect_live(bool now_active) {
    Engine* e = Engine::current();
    if (now_active) {
        if (!active_self_) return;
        // Indexing instead of iterators: a hook may add components and make the vector reallocate.
        // Added ones are reached too.
        for (size_t i = 0; i < components_.size(); ++i) {
            if (e) e->wake_component(*components_[i]);
        }
        // Snapshot: a child may move itself elsewhere while it wakes.
        std::vector<Object*> kids;
        for (auto& ch : children_) kids.push_back(ch.get());
        for (Object* ch : kids) ch->collect_live(true);
    } else {
        for (auto& c : components_)
            if (e) e->sleep_component(*c);
        // A child that is itself switched off was already inactive, so its components must not be
        // put to sleep again.
        for (auto& ch : children_)
            if (ch->active_self_) ch->collect_live(false);
    }
}

// Waking comes last, when the component already knows its object and is owned by it, so its hooks
// can use both.
void Object::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    ComponentIndex::note_change();
    if (scene_ && scene_->live() && !scene_->building() && active_in_hierarchy()) {
        if (Engine* e = Engine::current()) e->wake_component(ref);
    }
}

Object* Object::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Takes the first match at each level and never backtracks: with two children "a", "a/b" looks
// only below the first. An empty path returns this object.
Object* Object::find_child(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

Object* Object::find_descendant(std::string_view name) const {
    for (auto& ch : children_) {
        if (ch->name_ == name) return ch.get();
        if (Object* o = ch->find_descendant(name)) return o;
    }
    return nullptr;
}

size_t Object::sibling_index() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return i;
    } else if (scene_) {
        return scene_->root_index(this);
    }
    return 0;
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Object& Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

void Object::visit(const std::function<void(Object&)>& fn) {
    fn(*this);
    // The size is read again on each pass, so children appended by `fn` are visited too.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(fn);
}

void Object::set_parent(Object* new_parent, bool keep_world) {
    if (new_parent == parent_) return;
    // World pose and activity are taken while the old parent still applies; they are compared or
    // restored after the move.
    Vec3 wp = position();
    Quat wr = rotation();
    bool was = active_in_hierarchy();
    std::unique_ptr<Object> self;
    if (parent_) {
        auto& sib = parent_->children_;
        for (auto it = sib.begin(); it != sib.end(); ++it)
            if (it->get() == this) {
                self = std::move(*it);
                sib.erase(it);
                break;
            }
    } else if (scene_) {
        self = scene_->take_root(this);
    }
    // Neither a parent nor the scene gave up ownership, so the object stays as it was.
    if (!self) return;
    parent_ = new_parent;
    if (new_parent) {
        Scene* target = new_parent->scene_;
        if (target != scene_) visit([target](Object& o) { o.scene_ = target; });
        new_parent->children_.push_back(std::move(self));
    } else {
        scene_->adopt_root(std::move(self));
    }
    sync_hierarchy_flag();
    ComponentIndex::note_change();
    // Only position and rotation are restored. The local scale is kept, so the world size changes
    // if the new parent is scaled differently.
    if (keep_world) {
        set_position(wp);
        set_rotation(wr);
    }
    // Runs last so that hooks see the final parent, scene and pose.
    refresh_activity(was);
}

Quat Object::parent_rotation() const {
    return parent_ ? parent_->rotation() : Quat::identity();
}

Vec3 Object::position() const {
    return parent_ ? parent_->transform_point(local_position_) : local_position_;
}

void Object::set_position(Vec3 p) {
    local_position_ = parent_ ? parent_->inverse_transform_point(p) : p;
}

Quat Object::rotation() const {
    return (parent_rotation() * local_rotation_).normalized();
}

// Solves parent * local = q for the local part. The inverse just negates x, y, z, which relies on
// rotation() returning a unit quaternion.
void Object::set_rotation(Quat q) {
    local_rotation_ = (parent_rotation().inverse() * q).normalized();
}

Vec3 Object::lossy_scale() const {
    return parent_ ? parent_->lossy_scale().scaled(local_scale_) : local_scale_;
}

// Scale, then rotate, then move: with this object unrotated at (10, 0, 0) and scale 2, local (1,
// 0, 0) becomes (12, 0, 0).
Vec3 Object::transform_point(Vec3 local) const {
    Vec3 p = rotation() * local.scaled(lossy_scale()) + position();
    return p;
}

// Undoes transform_point in reverse order. An axis scaled to zero has no inverse and yields 0
// rather than infinity.
Vec3 Object::inverse_transform_point(Vec3 world) const {
    Vec3 d = rotation().inverse() * (world - position());
    Vec3 s = lossy_scale();
    auto safe = [](float v, float k) { return std::fabs(k) > 1e-12f ? v / k : 0.0f; };
    return {safe(d.x, s.x), safe(d.y, s.y), safe(d.z, s.z)};
}

void Object::look_at(Vec3 target, Vec3 up) {
    Vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (dir.length() < 1e-6f) return;
    set_rotation(Quat::look_rotation(dir, up));
}

}  // namespace eng
