/*
 * Checks how parse_rich_text splits a tagged string into styled runs, and how a Text component
 * hands out the same parsing through runs(). The first test is a table: each input is parsed from
 * a base of size 40 in opaque white, and expect_runs compares the outcome field by field. The
 * later tests cover how a tag's alpha combines with the base colour, and the switch on Text that
 * turns parsing off. None of this needs an engine or a draw list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

using namespace eng;

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kRed = Color::rgb8(255, 0, 0);

struct Run {
    std::string text;
    float size;
    Color color;
    bool bold;
};

struct Case {
    const char* name;
    const char* input;
    // Left empty when the input must give no runs at all, as for tags with no text between them.
    std::vector<Run> expect;
};

void expect_runs(const std::vector<TextRun>& got, const std::vector<Run>& want,
                 const std::string& label) {
    // ASSERT_EQ returns from this helper only. That keeps the loop below from indexing past the
    // end of a shorter result, while the calling test still goes on to its next case.
    ASSERT_EQ(got.size(), want.size()) << label;
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(label + " run " + std::to_string(i));
        EXPECT_EQ(got[i].text, want[i].text);
        EXPECT_FLOAT_EQ(got[i].size, want[i].size);
        EXPECT_NEAR(got[i].color.r, want[i].color.r, 1e-6);
        EXPECT_NEAR(got[i].color.g, want[i].color.g, 1e-6);
        EXPECT_NEAR(got[i].color.b, want[i].color.b, 1e-6);
        EXPECT_NEAR(got[i].color.a, want[i].color.a, 1e-6);
        EXPECT_EQ(got[i].bold, want[i].bold);
    }
}

}  // namespace

TEST(RichText, ParsesTagsIntoRunsAndKeepsWhatItDoesNotKnow) {
    const Color orange = Color::rgb8(255, 165, 0), green = Color::rgb8(0, 128, 0);
    // Each row lists the merged runs: neighbours of equal style are joined, so "a" at the base
    // size and "b" inside size=40 give one run "ab". A closing tag ends the latest open tag of its
    // own kind only. In "<size=50><color=red>a</size>b</color>c" the b is back at 40 but still
    // red. A tag that cannot be understood stays as text, and so does its closing tag, which then
    // has nothing to close.
    const std::vector<Case> cases = {
        {"plain", "Total 10", {{"Total 10", 40, kWhite, false}}},
        {"nested size and colour",
         "a<size=60>b<color=red>c</color>d</size>e",
         {{"a", 40, kWhite, false},
          {"b", 60, kWhite, false},
          {"c", 60, kRed, false},
          {"d", 60, kWhite, false},
          {"e", 40, kWhite, false}}},
        {"hex", "<color=#102030>x</color>", {{"x", 40, Color::rgb8(0x10, 0x20, 0x30), false}}},
        {"hex with alpha",
         "<color=#00FF0080>x</color>",
         {{"x", 40, Color::rgb8(0, 255, 0, 0x80), false}}},
        {"named colours",
         "<color=orange>o</color><color=green>g</color>",
         {{"o", 40, orange, false}, {"g", 40, green, false}}},
        {"bold with size inside",
         "<b>a<size=50>b</size></b>c",
         {{"a", 40, kWhite, true}, {"b", 50, kWhite, true}, {"c", 40, kWhite, false}}},
        {"closing out of order closes the latest of its kind",
         "<size=50><color=red>a</size>b</color>c",
         {{"a", 50, kRed, false}, {"b", 40, kRed, false}, {"c", 40, kWhite, false}}},
        {"unknown tag kept literally", "<i>x</i>", {{"<i>x</i>", 40, kWhite, false}}},
        {"bad size kept literally",
         "<size=big>x</size>",
         {{"<size=big>x</size>", 40, kWhite, false}}},
        {"short hex kept literally", "<color=#12345>x", {{"<color=#12345>x", 40, kWhite, false}}},
        {"unknown colour name kept literally",
         "<color=mauve>x</color>",
         {{"<color=mauve>x</color>", 40, kWhite, false}}},
        {"closing tag with nothing open kept literally", "x</b>", {{"x</b>", 40, kWhite, false}}},
        {"unclosed opening tag styles the rest",
         "a<size=70>big",
         {{"a", 40, kWhite, false}, {"big", 70, kWhite, false}}},
        {"bracket that never closes kept literally", "a <b", {{"a <b", 40, kWhite, false}}},
        {"stray bracket before a tag",
         "<<b>x</b>",
         {{"<", 40, kWhite, false}, {"x", 40, kWhite, true}}},
        {"empty styles merge away", "<b></b>a<size=40>b</size>", {{"ab", 40, kWhite, false}}},
        {"only tags", "<b></b>", {}},
    };
    for (const Case& c : cases) expect_runs(parse_rich_text(c.input, 40, kWhite), c.expect, c.name);
}

TEST(RichText, TagColoursFadeWithTheBaseColour) {
    Color base{1, 1, 0, 0.5f};
    auto runs = parse_rich_text("a<color=#FF000080>b</color>", 30, base);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, base);
    EXPECT_NEAR(runs[1].color.r, 1, 1e-6);
    EXPECT_NEAR(runs[1].color.g, 0, 1e-6);
    // The tag's alpha 0x80 is 128/255, about 0.502, and the base's 0.5 multiplies it to about
    // 0.251.
    EXPECT_NEAR(runs[1].color.a, 0.5f * 128 / 255.0f, 1e-6);
}

TEST(RichText, TextKeepsItsStringAsSetAndParsesOnlyWhenAsked) {
    Text t;
    const std::string s = "<size=50>KITE</size> <color=#FFCC00>CUT</color>";
    t.set_text(s);
    EXPECT_EQ(t.text(), s);
    // Set after the string on purpose: runs() must read the size when asked, so the untagged space
    // between the two words comes out at 32.
    t.font_size = 32;
    auto runs = t.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "KITE");
    EXPECT_FLOAT_EQ(runs[0].size, 50);
    EXPECT_EQ(runs[1].text, " ");
    EXPECT_FLOAT_EQ(runs[1].size, 32);
    EXPECT_EQ(runs[2].text, "CUT");

    t.rich_text = false;
    // The earlier result is a separate copy, so the runs are asked for again. With parsing off,
    // the whole string, tags included, is a single run.
    runs = t.runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, s);
    EXPECT_EQ(t.text(), s);
}
