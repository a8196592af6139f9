/*
 * Holds one process-wide path; while it is empty, the default is worked out anew on each call.
 */
#include "platform/device/data_folder.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace eng {

namespace {
std::string g_path;
}  // namespace

void set_persistent_data_path(std::string path) {
    g_path = std::move(path);
}

std::string persistent_data_path() {
    if (!g_path.empty()) return g_path;
    // With ec, a failed lookup is reported instead of thrown.
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    return (tmp / "kite-fight").string();
}

}  // namespace eng
