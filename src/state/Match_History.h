// The rolling history of the last five room results ("MATCH_RESULT_1".."_5", oldest
// first; 0 empty, 1 won or tied, 2 lost).
#pragma once

#include <array>

namespace eng {
class PrefStore;
}

// The five results a room scene starts with. When the history is full the oldest
// is dropped and the last place left empty, so the next result goes there.
std::array<int, 5> Load_Match_History(const eng::PrefStore& p);
// Puts `result` in the first empty place of the first four, else in the last, and
// writes all five back.
void Save_Match_Result(eng::PrefStore& p, std::array<int, 5>& history, int result);
