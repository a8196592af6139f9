/*
 * Forwards capturing and loading pictures to the hooks held in the services record, looked up on
 * each call, so a newly installed hook takes effect at the next one.
 */
#include "platform/device/screen_capture.h"

#include <utility>

#include "platform/core/services.h"
#include "platform/render/texture.h"

namespace eng {

void set_screen_capture_hook(ScreenCaptureHook hook) {
    set_service(&Services::screen_capture, std::move(hook));
}

bool capture_screen(const std::string& path, std::string* error) {
    const ScreenCaptureHook& capture = services().screen_capture;
    if (!capture) {
        // The caller may pass null for error; an installed hook receives the pointer just as it
        // came.
        if (error) *error = "this build cannot capture the screen";
        return false;
    }
    return capture(path, error);
}

void set_image_load_hook(ImageLoadHook hook) {
    set_service(&Services::image_load, std::move(hook));
}

std::shared_ptr<Texture> load_image(const std::string& path) {
    const ImageLoadHook& load = services().image_load;
    return load ? load(path) : nullptr;
}

}  // namespace eng
