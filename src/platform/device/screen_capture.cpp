#include "platform/device/screen_capture.h"

#include <utility>

#include "platform/render/texture.h"

namespace eng {

namespace {
ScreenCaptureHook g_capture;
ImageLoadHook g_load;
}  // namespace

void set_screen_capture_hook(ScreenCaptureHook hook) {
    g_capture = std::move(hook);
}

bool capture_screen(const std::string& path, std::string* error) {
    if (!g_capture) {
        if (error) *error = "this build cannot capture the screen";
        return false;
    }
    return g_capture(path, error);
}

void set_image_load_hook(ImageLoadHook hook) {
    g_load = std::move(hook);
}

std::shared_ptr<Texture> load_image(const std::string& path) {
    return g_load ? g_load(path) : nullptr;
}

}  // namespace eng
