// The text-layout cache: a block that has not changed is served its earlier layout,
// and anything the layout depends on, changed alone, makes it lay out afresh.
#include "platform/backend/sdl/sdl_text_layout_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sdl_test_image.h"

using namespace eng;
using namespace eng::testing;

namespace {

// Two runs that differ in text, size, colour and weight, so a case can change one property of one
// run and leave the rest alone. Returned by value, so tests may edit their copy freely.
TextItem base_item() {
    TextItem t;
    t.runs = {{"Tap DHIL ", 40, {1, 1, 1, 1}, false},
              {"to let line out", 32, {1, 0.8f, 0.2f, 1}, true}};
    t.min = {100, 100};
    t.max = {700, 300};
    t.align = TextAlign::MiddleLeft;
    return t;
}

// A stand-alone layout told apart by rect_min.x only. The cache returns what was put in, so the
// tests need no real lines or fonts to see which entry they got.
TextLayout marked(float x) {
    TextLayout l;
    l.rect_min = {x, 0};
    return l;
}

// The change receives the mapping as well as the item, because a layout depends on both and the
// cache is asked with both.
struct ChangeCase {
    const char* name;
    std::function<void(TextItem&, CanvasMapping&)> change;
};

class LayoutKey : public ::testing::TestWithParam<ChangeCase> {};

// Puts one layout, applies one change to copies of the item and mapping, and expects a miss. The
// hit checked first matters: a cache that never found anything would otherwise pass the miss.
TEST_P(LayoutKey, AChangedBlockIsNotServedTheOldLayout) {
    SdlTextLayoutCache cache;
    TextItem item = base_item();
    CanvasMapping m = CanvasMapping::fit(1280, 720);
    cache.put(item, m, marked(1));
    ASSERT_NE(cache.find(item, m), nullptr);
    EXPECT_EQ(cache.find(item, m)->rect_min.x, 1);

    TextItem other = item;
    CanvasMapping om = m;
    GetParam().change(other, om);
    EXPECT_EQ(cache.find(other, om), nullptr);
    cache.put(other, om, marked(2));
    // Both are kept, each under its own key.
    EXPECT_EQ(cache.find(item, m)->rect_min.x, 1);
    EXPECT_EQ(cache.find(other, om)->rect_min.x, 2);
}

std::string change_name(const ::testing::TestParamInfo<ChangeCase>& info) {
    return info.param.name;
}

// An input newly added to the layout needs a case here, or a key that leaves it out goes
// unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Fields, LayoutKey,
    ::testing::Values(
        ChangeCase{"Text",
                   [](TextItem& item, CanvasMapping&) { item.runs[1].text = "to pull line in"; }},
        // The same characters split into runs differently are another block.
        ChangeCase{"RunSplit",
                   [](TextItem& item, CanvasMapping&) {
                       // Joined, both versions read "Tap DHIL to let line out", so a key made from
                       // the joined text would wrongly match.
                       item.runs[0].text = "Tap DHIL to";
                       item.runs[1].text = " let line out";
                   }},
        ChangeCase{"Size", [](TextItem& item, CanvasMapping&) { item.runs[0].size = 41; }},
        ChangeCase{"Colour", [](TextItem& item, CanvasMapping&) { item.runs[1].color.a = 0.5f; }},
        ChangeCase{"Weight", [](TextItem& item, CanvasMapping&) { item.runs[0].bold = true; }},
        ChangeCase{"Left", [](TextItem& item, CanvasMapping&) { item.min.x = 101; }},
        ChangeCase{"Bottom", [](TextItem& item, CanvasMapping&) { item.max.y = 301; }},
        ChangeCase{"Alignment",
                   [](TextItem& item, CanvasMapping&) { item.align = TextAlign::MiddleRight; }},
        ChangeCase{"Wrap", [](TextItem& item, CanvasMapping&) { item.wrap = false; }},
        ChangeCase{"Rotation", [](TextItem& item, CanvasMapping&) { item.rotation_deg = 5; }},
        ChangeCase{"WindowSize",
                   [](TextItem&, CanvasMapping& map) { map = CanvasMapping::fit(1920, 1080); }},
        ChangeCase{"Letterbox",
                   [](TextItem&, CanvasMapping& map) { map = CanvasMapping::fit(1280, 800); }}),
    change_name);

TEST(LayoutCache, StaysBoundedKeepingTheBlocksStillInUse) {
    SdlTextLayoutCache cache;
    CanvasMapping m = CanvasMapping::fit(1280, 720);
    TextItem kept = base_item();
    // Twice as many different blocks as the cache may hold, one in each frame, so old entries have
    // to go while `kept` is asked for throughout.
    for (size_t i = 0; i < SdlTextLayoutCache::kMaxEntries * 2; ++i) {
        cache.begin_frame();
        TextItem t = base_item();
        t.runs[0].text = "n" + std::to_string(i);
        cache.put(t, m, marked(0));
        // The lookup in each frame is what keeps this block in use. The put runs on the first
        // pass, and later only if the entry was dropped.
        if (!cache.find(kept, m)) cache.put(kept, m, marked(7));
    }
    // Starts one more frame before measuring, so that entries put during the last pass come under
    // the bound too.
    cache.begin_frame();
    EXPECT_LE(cache.size(), SdlTextLayoutCache::kMaxEntries);
    ASSERT_NE(cache.find(kept, m), nullptr);
    EXPECT_EQ(cache.find(kept, m)->rect_min.x, 7);
}

TEST(LayoutCache, TheRendererServesTheLayoutItWouldMakeAfresh) {
    std::string err;
    SdlRenderer* d = offscreen_renderer(&err);
    ASSERT_NE(d, nullptr) << err;
    SdlTextRenderer& text = d->text();
    TextItem item = base_item();
    CanvasMapping m = CanvasMapping::fit(1280, 720);
    const TextLayout fresh = text.layout(item, m);
    // Read before the first laid_out call. The off-screen renderer outlives single tests, so that
    // call may hit or miss, but the second must hit; hence "greater than" and not an exact count.
    const long hits = text.layouts().hits();
    text.laid_out(item, m);
    const TextLayout& again = text.laid_out(item, m);
    EXPECT_GT(text.layouts().hits(), hits);
    ASSERT_EQ(again.lines.size(), fresh.lines.size());
    for (size_t i = 0; i < fresh.lines.size(); ++i) {
        ASSERT_EQ(again.lines[i].segments.size(), fresh.lines[i].segments.size());
        for (size_t k = 0; k < fresh.lines[i].segments.size(); ++k) {
            // Positions are compared exactly, since a served layout should be the very result of
            // the same calculation, not a close one.
            EXPECT_EQ(again.lines[i].segments[k].text, fresh.lines[i].segments[k].text);
            EXPECT_EQ(again.lines[i].segments[k].x, fresh.lines[i].segments[k].x);
            EXPECT_EQ(again.lines[i].segments[k].top, fresh.lines[i].segments[k].top);
        }
    }
}

}  // namespace
