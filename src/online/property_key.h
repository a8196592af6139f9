// A custom property of a room or a player: its key and the value a reader gets when the
// key is absent. Reads go through the typed getters of NetProperties, so a key holding a
// value of another type reads as the fallback too: a peer that sent a float for an int
// key is treated as one that never sent it.
#pragma once

#include <string>

#include "platform/net/net_properties.h"

template <class T>
struct PropertyKey {
    const char* name;
    T fallback;
};

// String keys keep their fallback as a literal so that the catalog stays constexpr.
using StringPropertyKey = PropertyKey<const char*>;

int read_property(const eng::NetProperties& props, PropertyKey<int> key);
float read_property(const eng::NetProperties& props, PropertyKey<float> key);
bool read_property(const eng::NetProperties& props, PropertyKey<bool> key);
std::string read_property(const eng::NetProperties& props, StringPropertyKey key);

// Puts key = value into a table or change set, as the key's own type.
void put_property(eng::NetProperties& props, PropertyKey<int> key, int value);
void put_property(eng::NetProperties& props, PropertyKey<float> key, float value);
void put_property(eng::NetProperties& props, PropertyKey<bool> key, bool value);
void put_property(eng::NetProperties& props, StringPropertyKey key, std::string value);
