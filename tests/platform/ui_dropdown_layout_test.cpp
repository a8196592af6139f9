/*
 * Exercises a dropdown and a vertical list directly, without systems or frames. The dropdown
 * reacts inside each call, while the list moves its rows when arrange() is called.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout.h"

using namespace eng;

namespace {

// Values are indices into options: 7 becomes 2, the last index, and -3 becomes 0. The caption then
// reads "2" because that is the text of option 0.
TEST(Dropdown, ChoosesWithinItsOptionsAndTellsOnlyOfChanges) {
    Engine engine;
    Object& o = engine.create("playerSelect");
    auto& dd = o.add<Dropdown>();
    dd.options = {"2", "4", "8"};
    dd.caption = &engine.create("Value", &o).add<Text>();
    dd.list = &engine.create("List", &o);
    dd.list->set_active(false);
    std::vector<int> heard;
    dd.add_on_value_changed([&](int v) { heard.push_back(v); });

    dd.set_value(1);
    dd.set_value(1);   // no change: nobody hears of it
    dd.set_value(7);   // past the end: the last option
    dd.set_value(-3);  // before the start: the first
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(dd.caption->text(), "2");

    dd.toggle();
    EXPECT_TRUE(dd.is_open());
    dd.toggle();
    EXPECT_FALSE(dd.is_open());
}

// One slot is row height plus spacing, 100 + 10, and y points up, so the second visible row sits
// at -110.
TEST(VerticalLayout, StacksActiveRowsAndShowsAWindowOfThem) {
    Engine engine;
    Object& list = engine.create("List");
    list.add<RectTransform>();
    auto& layout = list.add<VerticalLayout>();
    layout.row_height = 100;
    layout.spacing = 10;
    layout.visible_rows = 2;
    std::vector<Object*> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(&engine.create("Row" + std::to_string(i), &list));
        rows.back()->add<RectTransform>();
    }
    rows[1]->set_active(false);  // an inactive row takes no slot

    auto y = [](Object* o) { return o->get<RectTransform>()->anchored_position.y; };
    // Rows outside the window are hidden by scale, which leaves the active flag to say which rows
    // take a slot.
    auto shown = [](Object* o) { return o->local_scale().x > 0; };
    layout.arrange();
    EXPECT_TRUE(shown(rows[0]));
    EXPECT_TRUE(shown(rows[2]));
    EXPECT_FALSE(shown(rows[3]));
    EXPECT_FLOAT_EQ(y(rows[0]), 0);
    EXPECT_FLOAT_EQ(y(rows[2]), -110);

    // Three active rows in a window of two allow a first row of 3 - 2 = 1 at most.
    layout.scroll(5);  // clamped: the last page
    layout.arrange();
    EXPECT_EQ(layout.first_row, 1);
    EXPECT_FALSE(shown(rows[0]));
    EXPECT_FLOAT_EQ(y(rows[2]), 0);
    EXPECT_FLOAT_EQ(y(rows[3]), -110);

    rows[3]->set_active(false);  // fewer rows: the window slides back onto them
    layout.arrange();
    EXPECT_EQ(layout.first_row, 0);
    EXPECT_TRUE(shown(rows[0]));
}

}  // namespace
