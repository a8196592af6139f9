// A scene: the root objects built by a registered builder. A scene is "live"
// once activated; hooks run only for objects of a live scene.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace eng {

class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Creates an active object under `parent` (nullptr: a root of this scene).
    Object& create(std::string name, Object* parent = nullptr);
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

    // First object active in the hierarchy with this name, or a path "a/b" whose
    // first name is a root; nullptr when none.
    Object* find(std::string_view name_or_path) const;
    // Same, but inactive objects count too.
    Object* find_any(std::string_view name_or_path) const;
    Object* find_with_tag(std::string_view tag) const;
    void find_all_with_tag(std::string_view tag, std::vector<Object*>& out) const;

    bool live() const { return live_; }
    // While building, attaching components runs no hooks; end_build wakes the subtree.
    bool building() const { return building_ > 0; }
    void begin_build() { ++building_; }
    void end_build();

    // Visits every object, depth first in child order.
    void visit(const std::function<void(Object&)>& fn) const;

  private:
    friend class Object;
    friend class Engine;
    std::unique_ptr<Object> take_root(Object* o);
    void adopt_root(std::unique_ptr<Object> o);
    size_t root_index(const Object* o) const;

    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
    bool live_ = false;
    int building_ = 0;
};

}  // namespace eng
