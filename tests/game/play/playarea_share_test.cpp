// The result screenshot and its share, with the device's capture and decoding hooks
// replaced by test ones that write a small file and decode it.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/device/clipboard.h"
#include "platform/device/data_folder.h"
#include "platform/device/screen_capture.h"
#include "platform/device/toast.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "game/play/playarea_fixture.h"

namespace fs = std::filesystem;

// The hooks installed here capture the fixture itself, so they must not be called once it is gone.
// Tests steer decoding through decode_failures and read the two counters to see what the game
// asked of the device.
class PlayareaShareTest : public PlayareaTest {
  protected:
    fs::path dir;
    int captures = 0;
    int decode_failures = 0;  // decodes that fail before one succeeds
    int decodes = 0;

    void SetUp() override {
        PlayareaTest::SetUp();
        // The process id keeps test processes running side by side out of each other's folder, and
        // removing the folder first clears what an earlier run with the same id may have left.
        dir = fs::temp_directory_path() / ("kite_share_test_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::set_persistent_data_path(dir.string());
        // Into the fixture's services record, which takes them along when it ends.
        eng::set_screen_capture_hook([this](const std::string& path, std::string*) {
            ++captures;
            std::ofstream(path) << "picture";
            return true;
        });
        // Failing reads are counted too, because the counter goes up before the check. With
        // decode_failures at 2, calls 1 and 2 return null and call 3 returns a texture 16 wide,
        // the width a test later looks for.
        eng::set_image_load_hook([this](const std::string& path) -> std::shared_ptr<eng::Texture> {
            ++decodes;
            if (!fs::exists(path) || decodes <= decode_failures) return nullptr;
            return std::make_shared<eng::Texture>(16, 9);
        });
    }
    void TearDown() override {
        // The path is reset before the folder is deleted, so the data path no longer names a
        // folder that is gone.
        eng::set_persistent_data_path("");
        fs::remove_all(dir);
        PlayareaTest::TearDown();
    }
    // A quick game lost, with its result panel on screen.
    void reach_result() {
        start_quick();
        Player_Camera::TotalKite_Cutting = 2;
        lose_fight();
        seconds(3.2);
        ASSERT_TRUE(active("LVL_Failed_Can_QuickMode"));
    }
    // The walk does not descend into subfolders, so copies kept under Shared are not counted.
    size_t pngs_in(const fs::path& d) {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(d))
            if (e.path().extension() == ".png") ++n;
        return n;
    }
};

TEST_F(PlayareaShareTest, AScreenshotReplacesTheOldOnesAndShowsItsPreview) {
    std::ofstream(dir / "Photo_1.png") << "old";
    std::ofstream(dir / "notes.txt") << "kept";
    reach_result();
    press("ScreenShot");
    EXPECT_FALSE(active("Home_Button")) << "the picture leaves the way home out";
    EXPECT_FALSE(fs::exists(dir / "Photo_1.png"));
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));
    // The press itself has already hidden the home button and deleted the old picture, but the
    // capture waits for the end of the frame. Hiding must come first, or the button would be in
    // the picture.
    EXPECT_EQ(captures, 0);
    frames(1);
    EXPECT_EQ(captures, 1) << "taken at the end of the frame in which it was asked for";
    EXPECT_TRUE(fs::exists(dir / play().defaultSSName));
    EXPECT_EQ(play().defaultSSName.rfind("Photo_", 0), 0u);
    // One frame plus 1.38 s is still short of the 1.5 s delay; the further 0.2 s below takes it
    // past.
    seconds(1.38);
    EXPECT_FALSE(active("Home_Button")) << "the preview waits 1.5 s";
    seconds(0.2);
    EXPECT_TRUE(active("Home_Button"));
    ASSERT_NE(play().sceenShotImage, nullptr);
    EXPECT_TRUE(play().sceenShotImage->object().active_in_hierarchy());
    EXPECT_EQ(play().sceenShotImage->texture->width(), 16);
    press("ScreenShot");
    frames(1);
    // The second capture replaced the first, so one picture remains rather than two.
    EXPECT_EQ(pngs_in(dir), 1u);
}

TEST_F(PlayareaShareTest, AnUndecodablePictureIsReadAgainAndThenGivenUp) {
    decode_failures = 2;
    reach_result();
    press("ScreenShot");
    // The 1.5 s delay comes first, and the rest leaves room for the two repeated reads.
    seconds(1.7);
    EXPECT_EQ(decodes, 3);
    EXPECT_TRUE(play().sceenShotImage->object().active_in_hierarchy())
        << "the third read succeeded";
    decode_failures = 100;
    // The hook compares this running count with decode_failures, and the check below expects
    // exactly three reads. Left at 3, it would reach 6.
    decodes = 0;
    press("ScreenShot");
    seconds(2);
    // Reading stops after the third failure, although the hook would go on refusing.
    EXPECT_EQ(decodes, 3);
    EXPECT_FALSE(play().sceenShotImage->object().active_in_hierarchy());
    EXPECT_TRUE(active("Home_Button")) << "the way home comes back without a preview";
}

TEST_F(PlayareaShareTest, TheShareKeepsACopyCopiesTheTextAndSaysWhere) {
    std::string copied;
    eng::set_clipboard_hook([&copied](const std::string& t) {
        copied = t;
        return true;
    });
    reach_result();
    press("ShareScreenShot");
    ASSERT_NE(eng::Toast::current(), nullptr);
    EXPECT_EQ(eng::Toast::current()->message(), "Take a screenshot first");
    EXPECT_TRUE(copied.empty());

    press("ScreenShot");
    seconds(1.6);
    press("ShareScreenShot");
    // The copy goes into a subfolder under a prefixed name, out of reach of the clean-up that each
    // new screenshot does in the data folder.
    const fs::path kept = dir / "Shared" / ("Kite_Fight_" + play().defaultSSName);
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(copied, Playarea::Share_Text());
    EXPECT_EQ(eng::clipboard_text(), copied);
    EXPECT_NE(eng::Toast::current()->message().find(kept.string()), std::string::npos);
    EXPECT_FALSE(play().isProcessing);
    // The kept copy survives the next screenshot.
    press("ScreenShot");
    frames(1);
    EXPECT_TRUE(fs::exists(kept));
}

TEST(PlayareaShareText, NamesTheGameAndItsStorePage) {
    const std::string t = Playarea::Share_Text();
    // A reverse search limited to position 0 is a test for a prefix: it yields 0 when the text
    // starts this way and npos otherwise.
    EXPECT_EQ(t.rfind("Download Kite Fight from https://", 0), 0u);
    EXPECT_NE(t.find("details?id="), std::string::npos);
    EXPECT_EQ(t.substr(t.size() - 6), "&hl=en");
}

TEST(DeviceHooks, WithoutHooksNothingIsCapturedOrDecodedAndTheClipboardStaysInProcess) {
    std::string why;
    EXPECT_FALSE(eng::capture_screen("/tmp/never_written.png", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(eng::load_image("/tmp/never_written.png"), nullptr);
    EXPECT_TRUE(eng::set_clipboard_text("copied"));
    EXPECT_EQ(eng::clipboard_text(), "copied");
    eng::set_clipboard_hook([](const std::string&) { return false; });
    EXPECT_FALSE(eng::set_clipboard_text("refused"));
    EXPECT_EQ(eng::clipboard_text(), "refused") << "the last copy is remembered either way";
    // There is no fixture here to undo global changes, so the hook and the data path are put back
    // by hand for the tests that follow.
    eng::set_clipboard_hook({});
    eng::set_persistent_data_path("");
    // An empty setting selects a default path, so callers still get something usable.
    EXPECT_FALSE(eng::persistent_data_path().empty());
    eng::set_persistent_data_path("/somewhere/kite");
    EXPECT_EQ(eng::persistent_data_path(), "/somewhere/kite");
    eng::set_persistent_data_path("");
}
