/*
 * Rebuilds the frame's lists in one depth-first walk over both scenes. Readers refresh first,
 * which costs one counter comparison while nothing has changed. Typed lists are filled from
 * membership bits kept on each component.
 */
#include "platform/core/component_index.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace eng {

std::vector<ComponentIndex::Admits>& ComponentIndex::registry() {
    static std::vector<Admits> lists;
    return lists;
}

std::size_t ComponentIndex::register_list(Admits admits) {
    auto& reg = registry();
    // A component keeps its memberships in one word.
    if (reg.size() >= kMaxLists) throw std::logic_error("too many typed component lists");
    // Entries are never removed, so a list's number, and the bit it stands for, stays valid.
    reg.push_back(admits);
    return reg.size() - 1;
}

const std::vector<Component*>& ComponentIndex::live() {
    refresh();
    return live_;
}

const std::vector<Object*>& ComponentIndex::active_objects() {
    refresh();
    return objects_;
}

std::pair<std::size_t, std::size_t> ComponentIndex::subtree(const Object& o) {
    refresh();
    std::size_t at = o.index_pos_;
    // The stored position may date from an earlier walk, so it counts only if the entry there is
    // still this object.
    if (at >= objects_.size() || objects_[at] != &o) return {0, 0};
    return {at, ends_[at]};
}

void ComponentIndex::rebuild() {
    // Stamped before the walk: a change noted during it makes the next reader rebuild.
    built_ = change_count.load(std::memory_order_relaxed);
    ++rebuilds_;
    live_.clear();
    objects_.clear();
    ends_.clear();
    for (auto& l : lists_)
        if (l) l->clear();
    for (Scene* sc : {&engine_.active_scene(), &engine_.persistent_scene()})
        for (auto& r : sc->roots()) walk(*r);
}

void ComponentIndex::walk(Object& o) {
    // Nothing below an inactive object is active.
    if (!o.active_self()) return;
    const std::size_t at = objects_.size();
    o.index_pos_ = at;
    objects_.push_back(&o);
    ends_.push_back(at + 1);
    for (auto& owned : o.components()) {
        Component& c = *owned;
        if (c.destroyed_) continue;
        if (c.live_on_) live_.push_back(&c);
        if (!c.enabled_) continue;
        // Which typed lists this component belongs to is asked once per list.
        const auto& reg = registry();
        // Lists registered later are caught up here: with 2 known and 3 registered, only number 2
        // is asked.
        while (c.index_types_known_ < reg.size()) {
            if (reg[c.index_types_known_](c)) c.index_types_ |= 1u << c.index_types_known_;
            ++c.index_types_known_;
        }
        // Each turn clears the lowest set bit, so 0b101 visits lists 0 and 2.
        for (unsigned bits = c.index_types_; bits; bits &= bits - 1) {
            auto n = static_cast<std::size_t>(__builtin_ctz(bits));
            if (n < lists_.size() && lists_[n]) lists_[n]->add(c);
        }
    }
    for (auto& ch : o.children()) walk(*ch);
    // A root with two leaf children gets the range 0 to 3, its first child 1 to 2.
    ends_[at] = objects_.size();
}

}  // namespace eng
