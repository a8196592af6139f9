// Where the game's installed files are (its window icon): PREFIX/share/kite beside an
// installed PREFIX/bin/kite, or share/kite beside the program in the build tree. Found from
// the program's own place, so an installed tree works wherever it was unpacked.
#pragma once

#include <string>

// The folder, or "" when neither place holds the files. $KITE_DATA_DIR, when set, wins.
std::string game_data_folder();
// The same search from a given program path (tests).
std::string game_data_folder_for(const std::string& program);
