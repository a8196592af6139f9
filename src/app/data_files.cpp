/*
 * Tries the candidate folders in order and takes the first that holds the marker file.
 */
#include "app/data_files.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Every installed tree holds this file.
constexpr const char* kMarker = "icon.png";

}  // namespace

std::string game_data_folder_for(const std::string& program) {
    std::error_code ec;
    const fs::path bin = fs::path(program).parent_path();
    // For /opt/bin/kite these are /opt/bin/../share/kite, then /opt/bin/share/kite; the returned
    // path has the ".." folded away.
    for (const fs::path& dir : {bin / ".." / "share" / "kite", bin / "share" / "kite"}) {
        if (fs::is_regular_file(dir / kMarker, ec)) return fs::weakly_canonical(dir, ec).string();
    }
    return "";
}

std::string game_data_folder() {
    // An empty variable counts as unset; any other value is returned as given, without the marker
    // test.
    if (const char* d = std::getenv("KITE_DATA_DIR"); d && *d) return d;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : game_data_folder_for(self.string());
}
