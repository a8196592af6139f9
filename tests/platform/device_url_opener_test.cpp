#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/url_opener.h"

using namespace eng;

namespace {
struct HookGuard {
    ~HookGuard() { set_url_opener_hook({}); }
};
}  // namespace

TEST(UrlOpener, OpensOnlyWebAddresses) {
    struct Case {
        std::string url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://example.com/rate?id=7", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.com", false},
        {"https://example.com/a b", false},        // a space would split words elsewhere
        {"https://example.com/\n--help", false},   // a line break
        {"https://example.com/;rm -rf ~", false},  // a space again
        {"-https://example.com", false},           // reads as an option
    };
    HookGuard guard;
    std::vector<std::string> handed;
    set_url_opener_hook([&handed](const std::string& u) {
        handed.push_back(u);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(is_openable_url(c.url), c.opens);
        const std::string last_before = last_opened_url();
        const size_t handed_before = handed.size();
        EXPECT_EQ(open_url(c.url), c.opens);
        if (c.opens) {
            EXPECT_EQ(last_opened_url(), c.url);
            ASSERT_EQ(handed.size(), handed_before + 1);
            EXPECT_EQ(handed.back(), c.url);
        } else {
            // A refused address is neither handed on nor recorded.
            EXPECT_EQ(last_opened_url(), last_before);
            EXPECT_EQ(handed.size(), handed_before);
        }
    }
}

TEST(UrlOpener, WithoutAHookRecordsAndReportsSuccessAndAFailingHookIsReported) {
    HookGuard guard;
    set_url_opener_hook({});
    EXPECT_TRUE(open_url("https://example.com/privacy"));
    EXPECT_EQ(last_opened_url(), "https://example.com/privacy");

    set_url_opener_hook([](const std::string&) { return false; });
    EXPECT_FALSE(open_url("https://example.com/more"));
    // It was accepted and passed on, so it is what the game last asked for.
    EXPECT_EQ(last_opened_url(), "https://example.com/more");
}

// A stand-in xdg-open on PATH that writes down its arguments.
struct FakeOpener {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kite-opener-" + std::to_string(getpid()));
    std::filesystem::path out = dir / "args.txt";
    std::string old_path = getenv("PATH") ? getenv("PATH") : "";

    FakeOpener() {
        std::filesystem::create_directories(dir);
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << ".tmp\"\n"
               << "mv \"" << out.string() << ".tmp\" \"" << out.string() << "\"\n";
        script.close();
        std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
        setenv("PATH", (dir.string() + ":" + old_path).c_str(), 1);
    }
    ~FakeOpener() {
        setenv("PATH", old_path.c_str(), 1);
        std::filesystem::remove_all(dir);
    }
    // What the opener wrote, once it has run (it runs detached from the caller).
    std::string wait_for_args() {
        for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST(UrlOpener, TheDesktopOpenerPassesTheAddressAsOneArgumentWithNoShell) {
    FakeOpener fake;
    // Shell syntax in an address is only text: it reaches the opener untouched.
    const std::string url = "https://example.com/$(touch${IFS}owned);`id`|x&y=1";
    ASSERT_TRUE(open_url_with_desktop(url));
    EXPECT_EQ(fake.wait_for_args(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists("owned"));
    // The child was reaped before open_url_with_desktop returned: no zombie is left.
    EXPECT_LE(waitpid(-1, nullptr, WNOHANG), 0);

    EXPECT_FALSE(open_url_with_desktop("file:///etc/passwd"));
}

TEST(UrlOpener, TheDesktopOpenerReportsAMissingProgram) {
    const std::string old_path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", "/nonexistent-kite-dir", 1);
    const bool opened = open_url_with_desktop("https://example.com/");
    setenv("PATH", old_path.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_LE(waitpid(-1, nullptr, WNOHANG), 0);
}
