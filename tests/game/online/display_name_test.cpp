#include "online/display_name.h"

#include <gtest/gtest.h>

namespace {

// What a typed name becomes before another player's screen shows it.
TEST(DisplayName, KeepsVisibleCharactersOnly) {
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"Ravi", "Ravi"},
        {"  Saima Khan  ", "Saima Khan"},
        {"", ""},
        {"   ", ""},
        {"\u200b\u200c\u200d", ""},                    // zero-width only: no name
        {"\u202eivaR", "ivaR"},                        // no direction override
        {"Ra\tvi\n", "Ravi"},                          // control characters
        {"<color=red>Ravi</color>", "color=redRavi/color"},  // no tag survives
        {"<size=200>", "size=200"},
        {"Priyā 🪁", "Priyā 🪁"},                    // letters and pictures of other scripts stay
        {"\xff\xfeRavi", "Ravi"},                      // broken bytes
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},  // 20 characters
        {"1234567890123456789 X", "1234567890123456789"},     // no trailing space after the cut
    };
    for (const Case& c : cases) EXPECT_EQ(clean_display_name(c.typed), c.shown) << c.typed;
    EXPECT_EQ(clean_display_name("ऋषभ कुमार शर्मा वर्मा", 4), "ऋषभ");
    // Within the service's byte bound as well, cut between characters: 32 bytes hold ten
    // three-byte letters and no half of an eleventh.
    EXPECT_EQ(clean_display_name("कककककककककककककक"), "कककककककककक");
    EXPECT_EQ(clean_display_name("́́"), "") << "combining marks alone show nothing";
    EXPECT_EQ(clean_display_name("Ravi Kumar"), "RaviKumar");
}

}  // namespace
