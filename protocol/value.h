// Typed values carried by remote calls and custom properties: the service's
// serialisable types. A Nil value in a property change removes the key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng::wire {

// No value (a property change with it removes the key).
struct Nil {
    bool operator==(const Nil&) const = default;
};
// A room member by actor number.
struct PlayerRef {
    int32_t actor = 0;
    bool operator==(const PlayerRef&) const = default;
};
// Three floats: a position or a direction.
struct Vec3f {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3f&) const = default;
};
// A rotation quaternion (x, y, z, w).
struct Quatf {
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const Quatf&) const = default;
};

// The alternatives' order is their tag on the wire; append, never reorder.
using Value = std::variant<Nil, int32_t, float, bool, std::string, PlayerRef, Vec3f, Quatf>;

// Tags of the alternatives above.
enum class ValueType : uint8_t { Nil, Int, Float, Bool, String, Player, Vector, Rotation };

// One entry of a property table or change set.
struct Property {
    std::string key;
    Value value;
    bool operator==(const Property&) const = default;
};
using PropertyList = std::vector<Property>;

// The tag of a value.
inline ValueType type_of(const Value& v) {
    return static_cast<ValueType>(v.index());
}
// Readable name of a type, for logs and error answers.
std::string_view type_name(ValueType t);

// The entry with `key`, or nullptr.
const Property* find_property(const PropertyList& list, std::string_view key);
// Applies a change set: Nil removes a key, anything else sets it (new keys append).
void merge_properties(PropertyList& table, const PropertyList& changes);
// Whether every entry of `expected` is present in `table` with an equal value.
bool properties_match(const PropertyList& table, const PropertyList& expected);

}  // namespace eng::wire
