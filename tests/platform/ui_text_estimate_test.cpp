// Width estimates without the font, and cutting a text to a width with "…".
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/text_estimate.h"

using namespace eng;

namespace {

// The ellipsis is one character but three bytes in UTF-8, so the tests cut it off by size() and
// not as a single char.
const std::string kEllipsis = "\xe2\x80\xa6";

// Whether `s` is whole UTF-8: no character cut in the middle.
bool whole_utf8(const std::string& s) {
    // The lead byte's high bits give the character's length: 0xE0 >> 4 is 0xE, so three bytes. A
    // stray continuation byte such as 0x80 matches no pattern and gives 0, which is rejected at
    // once; otherwise the loop would never advance.
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80           ? 1
                   : (c >> 5) == 0x6  ? 2
                   : (c >> 4) == 0xE  ? 3
                   : (c >> 3) == 0x1E ? 4
                                      : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

TEST(TextEstimate, WideLettersCountWiderThanNarrowOnesAndUtf8CountsPerCharacter) {
    // Both strings have four letters, so only the width given to each letter can make the
    // difference.
    EXPECT_GT(estimated_ems("WWWW"), estimated_ems("iiii"));
    EXPECT_GT(estimated_ems("AAAA"), estimated_ems("aaaa"));
    // Devanagari "patang": three characters of three bytes each, each as wide as any.
    EXPECT_FLOAT_EQ(estimated_ems("\xe0\xa4\xaa\xe0\xa4\xa4\xe0\xa4\x82"), 3 * estimated_ems("W"));
    EXPECT_EQ(estimated_ems(""), 0);
}

TEST(TextEstimate, ATextIsCutToItsWidthBetweenWholeCharactersWithAnEllipsis) {
    struct Case {
        std::string text;
        float width, font;
    };
    // Each text is too wide for its width, which the first assertion in the loop confirms. In the
    // row of 30 spaces, each shorter head is empty or ends in a space, so the only result that
    // passes is the ellipsis alone.
    const Case cases[] = {
        {"Maharaja Ranjit Singh of the Golden Rooftops and the Five Rivers", 700, 40},
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 400, 64},
        {std::string(30, ' ') + "x", 200, 40},
        {"\xe0\xa4\xaa\xe0\xa4\xa4\xe0\xa4\x82\xe0\xa4\x97\xe0\xa4\xac\xe0\xa4\xbe\xe0\xa4\x9c "
         "\xe0\xa4\xb0\xe0\xa4\xbe\xe0\xa4\x9c\xe0\xa4\xbe \xe0\xa4\x95\xe0\xa5\x80 "
         "\xe0\xa4\xa1\xe0\xa5\x8b\xe0\xa4\xb0",
         300, 40},
    };
    for (const Case& c : cases) {
        ASSERT_GT(estimated_ems(c.text) * c.font, c.width) << "a case that needs no cut";
        const std::string cut = fit_to_width(c.text, c.width, c.font);
        // Guards the subtraction below, which is unsigned and would wrap round for a result
        // shorter than the ellipsis.
        ASSERT_GE(cut.size(), kEllipsis.size()) << c.text;
        EXPECT_EQ(cut.substr(cut.size() - kEllipsis.size()), kEllipsis) << c.text;
        const std::string head = cut.substr(0, cut.size() - kEllipsis.size());
        // rfind with position 0 can match only at the start, so this is a prefix test, and an
        // empty head passes it.
        EXPECT_EQ(c.text.rfind(head, 0), 0u) << "the cut keeps the head: " << cut;
        EXPECT_TRUE(head.empty() || head.back() != ' ') << cut;
        EXPECT_LE(estimated_ems(cut) * c.font, c.width) << cut;
        EXPECT_TRUE(whole_utf8(cut)) << cut;
    }
}

TEST(TextEstimate, ATextThatFitsIsLeftAsItIs) {
    EXPECT_EQ(fit_to_width("Kabir", 700, 40), "Kabir");
    EXPECT_EQ(fit_to_width("", 10, 40), "");
    // At font size 0 the estimated width is 0, which fits into 10, so the text comes back whole.
    EXPECT_EQ(fit_to_width("anything at all", 10, 0), "anything at all");
}
