// Scene objects: a named tree with a transform, a tag and components.
// Child order is kept because templates address children by index.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class Scene;

class Object {
  public:
    Object(std::string name, Scene* scene);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    Scene* scene() const { return scene_; }

    // --- activity ---
    bool active_self() const { return active_self_; }
    // Active only if this object and all its parents are (kept up to date on every
    // activation and move, so asking costs nothing).
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // Runs created/enabled/disabled hooks of every affected component.
    void set_active(bool on);
    // Destruction is requested now and carried out at the end of the frame.
    bool destroy_requested() const { return destroy_requested_; }

    // --- tree ---
    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    size_t child_count() const { return children_.size(); }
    Object* child(size_t index) const;
    // Direct child by name (first match), or a path "a/b/c" below this object.
    Object* find_child(std::string_view path) const;
    // Any descendant by name, depth first, active or not.
    Object* find_descendant(std::string_view name) const;
    // Moves this object under `new_parent` (nullptr: scene root), keeping the world pose.
    void set_parent(Object* new_parent, bool keep_world = true);
    // Index among the parent's children (or among the scene roots).
    size_t sibling_index() const;
    // Path of names from the root, joined by '/'.
    std::string path() const;

    // --- transform (local values are relative to the parent) ---
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) { local_position_ = p; }
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat q) { local_rotation_ = q.normalized(); }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) { local_scale_ = s; }
    Vec3 local_euler() const { return local_rotation_.euler_angles(); }
    void set_local_euler(Vec3 e) { set_local_rotation(Quat::euler(e)); }

    Vec3 position() const;
    void set_position(Vec3 p);
    Quat rotation() const;
    void set_rotation(Quat q);
    // World Euler angles, each in [0, 360).
    Vec3 euler() const { return rotation().euler_angles(); }
    void set_euler(Vec3 e) { set_rotation(Quat::euler(e)); }
    Vec3 lossy_scale() const;

    // World-space own axes.
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }

    // Moves by `d` along the object's own axes (world units).
    void translate_local(Vec3 d) { set_position(position() + rotation() * d); }
    void translate_world(Vec3 d) { set_position(position() + d); }
    // Turns by Euler degrees about the object's own axes (q * R).
    void rotate_local(Vec3 euler_deg) { set_rotation(rotation() * Quat::euler(euler_deg)); }
    // Turns about a world axis through the object's pivot.
    void rotate_world(Vec3 axis, float degrees) {
        set_rotation(Quat::axis_angle(axis, degrees) * rotation());
    }
    // Turns +z toward `target` with world +y up.
    void look_at(Vec3 target, Vec3 up = Vec3::up());
    // Point from local to world space and back.
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;

    // --- components ---
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (T* t = c->template as<T>()) return t;
        return nullptr;
    }
    // First component of type T on this object or a parent.
    template <class T>
    T* get_in_parents() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    // First component of type T on this object or any descendant.
    template <class T>
    T* get_in_children() const {
        if (T* t = get<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->get_in_children<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Root of this object's tree.
    Object& root();

    // Visits this object and all descendants (depth first, pre-order).
    void visit(const std::function<void(Object&)>& fn);

  private:
    friend class Scene;
    friend class Engine;
    friend class ComponentIndex;
    void attach(std::unique_ptr<Component> c);
    void refresh_activity(bool was_active);
    void collect_live(bool now_active);
    // Recomputes active_in_hierarchy_ here and, where it changed, below.
    void sync_hierarchy_flag();
    Quat parent_rotation() const;

    std::string name_;
    std::string tag_ = "Untagged";
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroy_requested_ = false;
    std::size_t index_pos_ = 0;  // place in the engine's list of active objects
    Vec3 local_position_{};
    Quat local_rotation_{};
    Vec3 local_scale_{1, 1, 1};
};

}  // namespace eng
