/*
 * Names value types and looks up, merges and compares property lists. The lists are plain vectors
 * searched from the front, so entry order is kept and a lookup costs time linear in the list.
 */
#include "protocol/value.h"

#include <algorithm>

namespace eng::wire {

std::string_view type_name(ValueType t) {
    switch (t) {
        case ValueType::Nil:
            return "nil";
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::Bool:
            return "bool";
        case ValueType::String:
            return "string";
        case ValueType::Player:
            return "player";
        case ValueType::Vector:
            return "vector";
        case ValueType::Rotation:
            return "rotation";
    }
    return "?";
}

const Property* find_property(const PropertyList& list, std::string_view key) {
    for (const Property& p : list)
        if (p.key == key) return &p;
    return nullptr;
}

void merge_properties(PropertyList& table, const PropertyList& changes) {
    for (const Property& c : changes) {
        auto it = std::find_if(table.begin(), table.end(),
                               [&](const Property& p) { return p.key == c.key; });
        // Changes apply in order, so a later entry for the same key wins: Nil then 2 for an
        // existing key erases it, then appends it at the end with 2.
        if (std::holds_alternative<Nil>(c.value)) {
            if (it != table.end()) table.erase(it);
        } else if (it != table.end()) {
            it->value = c.value;
        } else {
            table.push_back(c);
        }
    }
}

bool properties_match(const PropertyList& table, const PropertyList& expected) {
    for (const Property& e : expected) {
        const Property* p = find_property(table, e.key);
        // Equality includes the held type, so int 1 does not match float 1. A missing key fails
        // even when Nil is expected.
        if (!p || !(p->value == e.value)) return false;
    }
    return true;
}

}  // namespace eng::wire
