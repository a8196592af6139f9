// The high-score rule of a finished (or abandoned) game: the best cut count of one
// game, the best of the day, and the week's total of daily bests.
#pragma once

// Records `cuts` kites cut in one game into "Mode_1_HighScore", "DAILY_HighScore"
// and "WEEKLY_HighScore"; a tie counts as a new best.
void Record_High_Scores(int cuts);
