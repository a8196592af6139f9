// Picture uploads: the size read from the header and the full check with its decode and
// re-encode. Whatever passes must itself pass again, at the size it claimed.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "social_server/png_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int w = 0, h = 0;
    social_server::read_png_size(bytes, &w, &h);
    social_server::PngCheck checked = social_server::check_png(bytes, 64 * 1024, 64);
    if (checked.ok) {
        if (checked.width < 1 || checked.width > 64 || checked.height < 1 || checked.height > 64)
            std::abort();
        social_server::PngCheck again = social_server::check_png(checked.png, 1 << 20, 64);
        if (!again.ok || again.width != checked.width || again.height != checked.height)
            std::abort();
    }
    return 0;
}
