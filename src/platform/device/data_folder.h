// The folder where the game keeps files of its own besides the store (result
// screenshots). The app points it into the profile folder; until then it is a
// folder under the system's temporary directory.
#pragma once

#include <string>

namespace eng {

// Sets the folder (created when first written to); empty restores the default.
void set_persistent_data_path(std::string path);
// The folder, without a trailing separator.
std::string persistent_data_path();

}  // namespace eng
