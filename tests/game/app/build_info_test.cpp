#include "app/build_info.h"

#include <gtest/gtest.h>

// The linker stamps every binary here with a build id; reading it back wrong (a bad walk
// of the notes) shows as "unknown" or as something that is not the id's hex.
TEST(BuildInfo, TheBuildIdIsTheLinkersHexStampAndTheVersionIsDotted) {
    const std::string id = kite_build_id();
    ASSERT_NE(id, "unknown");
    EXPECT_GE(id.size(), 16u);
    EXPECT_EQ(id.size() % 2, 0u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(kite_build_id(), id);
    const std::string v = kite_version();
    EXPECT_NE(v.find('.'), std::string::npos) << v;
}
