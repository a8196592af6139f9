// What the passes of a frame read instead of walking the scenes: the components whose
// hooks run, the active and enabled components of each type a system asks for, and the
// active objects, all in tree order (the active scene's roots first, then the
// persistent scene's, each depth first in child order, as a walk would meet them).
//
// Every change that could alter these lists (a component added, enabled, disabled,
// woken, put to sleep or destroyed; an object created, activated, deactivated,
// re-parented or removed; a scene swapped) calls note_change(), and the next reader
// rebuilds all lists in one walk. A frame in which nothing changed reads them as they are.
//
// The lists are the index's own and change on the next rebuild: a pass whose hooks may
// change the trees copies the list it runs over first.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace eng {

class Engine;
class Object;

class ComponentIndex {
  public:
    explicit ComponentIndex(Engine& engine) : engine_(engine) {}
    ComponentIndex(const ComponentIndex&) = delete;
    ComponentIndex& operator=(const ComponentIndex&) = delete;

    // Something in some object tree changed: every index rebuilds before its next answer.
    static void note_change() { change_count.fetch_add(1, std::memory_order_relaxed); }

    // Components whose enabled hook ran last (their hooks run), on active objects.
    const std::vector<Component*>& live();
    // Objects active in the hierarchy.
    const std::vector<Object*>& active_objects();
    // Where `o` and its active descendants sit in active_objects(): [first, last);
    // empty when `o` is not active.
    std::pair<std::size_t, std::size_t> subtree(const Object& o);
    // Components that are a T and active and enabled.
    template <class T>
    const std::vector<T*>& of_type() {
        const std::size_t n = list_number<T>();
        if (n >= lists_.size()) lists_.resize(n + 1);
        if (!lists_[n]) {
            lists_[n] = std::make_unique<ListOf<T>>();
            built_ = kNever;  // the new list fills on the next walk
        }
        refresh();
        return static_cast<ListOf<T>&>(*lists_[n]).items;
    }

    // How many times the lists were rebuilt (for tests and measurements).
    std::uint64_t rebuilds() const { return rebuilds_; }

  private:
    static constexpr std::size_t kMaxLists = 32;
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};

    struct TypedList {
        virtual ~TypedList() = default;
        virtual void add(Component& c) = 0;
        virtual void clear() = 0;
    };
    template <class T>
    struct ListOf final : TypedList {
        std::vector<T*> items;
        void add(Component& c) override { items.push_back(c.as<T>()); }
        void clear() override { items.clear(); }
    };

    // Typed lists are numbered once for the run, so a component's bits mean the same
    // to every engine.
    using Admits = bool (*)(Component&);
    template <class T>
    static bool admits(Component& c) {
        return c.as<T>() != nullptr;
    }
    template <class T>
    static std::size_t list_number() {
        static const std::size_t n = register_list(&admits<T>);
        return n;
    }
    static std::size_t register_list(Admits admits);
    static std::vector<Admits>& registry();

    void refresh() {
        if (built_ != change_count.load(std::memory_order_relaxed)) rebuild();
    }
    void rebuild();
    void walk(Object& o);

    // Changes noted by every index of the process.
    static inline std::atomic<std::uint64_t> change_count{0};

    Engine& engine_;
    std::uint64_t built_ = kNever;
    std::uint64_t rebuilds_ = 0;
    std::vector<Component*> live_;
    std::vector<Object*> objects_;
    std::vector<std::size_t> ends_;                  // per entry of objects_: one past its subtree
    std::vector<std::unique_ptr<TypedList>> lists_;  // by list number; null: not asked here
};

}  // namespace eng
