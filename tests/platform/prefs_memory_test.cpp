/*
 * Checks the in-memory preference store through its public calls: typed reads with fallbacks,
 * replacement by a write of another type, and removal of keys.
 */
#include <gtest/gtest.h>

#include "platform/prefs/memory_pref_store.h"

using namespace eng;

TEST(MemoryPrefStore, MissingOrMistypedKeysReadAsTheCallersDefault) {
    MemoryPrefStore p;
    EXPECT_EQ(p.get_int("TOTAL_COIN"), 0);
    EXPECT_EQ(p.get_int("TOTAL_COIN", 500), 500);
    EXPECT_EQ(p.get_string("NAME", "Guest"), "Guest");
    p.set_float("MUSIC_VOLUME", 0.5f);
    EXPECT_EQ(p.get_int("MUSIC_VOLUME", 7), 7);  // stored as a float
    EXPECT_EQ(p.get_float("MUSIC_VOLUME"), 0.5f);
    EXPECT_EQ(p.type("MUSIC_VOLUME"), PrefType::Float);
    EXPECT_EQ(p.type("nothing"), PrefType::None);
    p.set_int("MUSIC_VOLUME", 3);  // a write with another type replaces the key
    EXPECT_EQ(p.type("MUSIC_VOLUME"), PrefType::Int);
    // Nothing is converted between types: the key now holds the int 3, so a float read gives the
    // fallback -1 rather than 3.0.
    EXPECT_EQ(p.get_float("MUSIC_VOLUME", -1), -1);
}

TEST(MemoryPrefStore, DeleteKeyAndDeleteAll) {
    MemoryPrefStore p;
    p.set_int("A", 1);
    p.set_string("B", "x");
    EXPECT_TRUE(p.has("A"));
    p.delete_key("A");
    EXPECT_FALSE(p.has("A"));
    p.delete_key("A");  // deleting a missing key is harmless
    p.delete_all();
    EXPECT_FALSE(p.has("B"));
    EXPECT_TRUE(p.values().empty());
}
