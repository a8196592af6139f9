#include "play/Level_Table.h"

#include <array>
#include <cstddef>

namespace {

// Levels come in pairs with the same target and lives; from level 4 on the even
// level of a pair gives more time than the odd one after it.
constexpr std::array<Level_Target, kLevelCount> kLevels{{
    {300, 1, 1},  // 1
    {300, 2, 1},  // 2
    {300, 3, 1},  // 3
    {50, 2, 1},   // 4
    {40, 2, 1},   // 5
    {70, 3, 1},   // 6
    {60, 3, 1},   // 7
    {90, 4, 2},   // 8
    {80, 4, 2},   // 9
    {110, 5, 2},  // 10
    {100, 5, 2},  // 11
    {130, 6, 3},  // 12
    {120, 6, 3},  // 13
    {150, 7, 3},  // 14
    {140, 7, 3},  // 15
}};

constexpr Level_Target kOutsideTheTable{130, 3, 1};

}  // namespace

Level_Target Level_Table(int lvl_no) {
    if (lvl_no < 1 || lvl_no > kLevelCount) return kOutsideTheTable;
    return kLevels[static_cast<std::size_t>(lvl_no - 1)];
}
