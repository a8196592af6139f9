/*
 * Passes each key's name and fallback to the matching NetProperties getter, or its name and value
 * to set. The key's type picks the overload at compile time.
 */
#include "online/property_key.h"

#include <utility>

int read_property(const eng::NetProperties& props, PropertyKey<int> key) {
    return props.get_int(key.name, key.fallback);
}

float read_property(const eng::NetProperties& props, PropertyKey<float> key) {
    return props.get_float(key.name, key.fallback);
}

bool read_property(const eng::NetProperties& props, PropertyKey<bool> key) {
    return props.get_bool(key.name, key.fallback);
}

// Returns a string of its own, so the text stays valid after the table changes.
std::string read_property(const eng::NetProperties& props, StringPropertyKey key) {
    return props.get_string(key.name, key.fallback);
}

// The value converts to the key's type first: 2.9f is stored as 2.
void put_property(eng::NetProperties& props, PropertyKey<int> key, int value) {
    props.set(key.name, value);
}

void put_property(eng::NetProperties& props, PropertyKey<float> key, float value) {
    props.set(key.name, value);
}

void put_property(eng::NetProperties& props, PropertyKey<bool> key, bool value) {
    props.set(key.name, value);
}

void put_property(eng::NetProperties& props, StringPropertyKey key, std::string value) {
    props.set(key.name, std::move(value));
}
