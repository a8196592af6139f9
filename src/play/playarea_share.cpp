// Playarea: the result screenshot and its share. A desktop has no share sheet, so
// the share keeps a copy of the picture where the next screenshot will not delete
// it, puts the share text on the clipboard and says where the picture is.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/device/clipboard.h"
#include "platform/device/data_folder.h"
#include "platform/device/screen_capture.h"
#include "platform/device/toast.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "play/Playarea.h"
#include "state/App_Identity.h"

namespace fs = std::filesystem;

namespace {

// Where shared pictures are kept, inside the data folder (screenshots are deleted, these stay).
constexpr const char* kSharedFolder = "Shared";
// A picture that cannot be decoded is read again this many times before the preview is given up.
constexpr int kDecodeAttempts = 3;

}  // namespace

std::string Playarea::Share_Text() {
    return std::string("Download ") + app_identity::Product_Name + " from " +
           app_identity::Store_Host + "/store/apps/details?id=" + app_identity::Package_Identifier +
           "&hl=en";
}

void Playarea::DeleteOldScreenShot() {
    std::error_code ec;
    const fs::path dir = eng::persistent_data_path();
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".png")
            fs::remove(entry.path(), ec);
    }
}

void Playarea::ScreenShot() {
    DeleteOldScreenShot();
    // The picture is of the result screen without the button that leaves it, and
    // without the preview of the picture it replaces.
    show(Home_Button, false);
    if (sceenShotImage) show(&sceenShotImage->object(), false);
    const std::string name = "Photo_" + std::to_string(eng::random().range(0, 9999)) + ".png";
    defaultSSName = name;
    eng::start_sequence(*this, GetPhoto(name));
}

eng::Task Playarea::GetPhoto(std::string name) {
    const fs::path dir = eng::persistent_data_path();
    const std::string path = (dir / name).string();
    // The frame is captured once it has been drawn, as a device's screenshot is.
    co_await eng::end_of_frame();
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string why;
    if (!eng::capture_screen(path, &why)) {
        std::clog << "screenshot failed: " << why << "\n";
        show(Home_Button, true);
        co_return;
    }
    co_await eng::wait_real(1.5);

    std::clog << path << "\n";
    std::shared_ptr<eng::Texture> tex;
    for (int attempt = 0; attempt < kDecodeAttempts && !tex; ++attempt) {
        if (attempt > 0) co_await eng::next_frame();
        tex = eng::load_image(path);
        if (!tex) std::clog << "Image Load Failed\n";
    }
    // The way home comes back whatever became of the preview.
    show(Home_Button, true);
    if (!tex) co_return;
    std::clog << "Image Load Success : True\n";
    if (sceenShotImage) {
        sceenShotImage->texture = tex;
        show(&sceenShotImage->object(), true);
    }
}

void Playarea::ShareScreenShot() {
    if (!isProcessing) eng::start_sequence(*this, Share_Sequence());
}

eng::Task Playarea::Share_Sequence() {
    isProcessing = true;
    const fs::path dir = eng::persistent_data_path();
    std::clog << dir.string() << "\n";
    const fs::path shot = dir / defaultSSName;
    std::error_code ec;
    if (defaultSSName.empty() || !fs::is_regular_file(shot, ec)) {
        eng::Toast::show("Take a screenshot first");
    } else {
        const fs::path kept = dir / kSharedFolder / ("Kite_Fight_" + defaultSSName);
        fs::create_directories(kept.parent_path(), ec);
        if (!ec) fs::copy_file(shot, kept, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            eng::Toast::show("Could not save the picture: " + ec.message());
        } else {
            eng::set_clipboard_text(Share_Text());
            eng::Toast::show("Picture saved to " + kept.string() + " - share text copied");
        }
    }
    isProcessing = false;
    co_await eng::end_of_frame();
}
