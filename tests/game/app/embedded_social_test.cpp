// The account service the game serves itself: the first call that finds nobody at a local
// address starts it, with its database in the given folder, and is answered by it.
#include "app/embedded_social.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "social/social_link.h"

namespace fs = std::filesystem;

namespace {

// A loopback port nobody listens on now.
int free_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

}  // namespace

TEST(EmbeddedSocial, NobodyAtTheLocalAddressStartsTheServiceInTheProfileFolder) {
    const fs::path folder =
        fs::temp_directory_path() / ("kite-embedded-social-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const int port = free_port();
    EmbeddedSocial embedded;
    int started = 0;
    SocialLink link("127.0.0.1", port, "", [&] {
        ++started;
        std::string why;
        const bool ok = embedded.start("127.0.0.1", static_cast<uint16_t>(port),
                                       (folder / "social.db").string(), &why);
        EXPECT_TRUE(ok) << why;
        return ok;
    });
    eng::SocialResult made;
    bool done = false;
    link.call([](eng::SocialClient& c) { return c.create_account("Asha", "asha-flies-high"); },
              [&](const eng::SocialResult& r) {
                  made = r;
                  done = true;
              });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < until) link.pump();
    ASSERT_TRUE(done);
    EXPECT_EQ(made.status, 201) << made.error_code;
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(embedded.running());
    EXPECT_EQ(embedded.port(), port);
    EXPECT_TRUE(fs::exists(folder / "social.db"));
    // Once serving, nothing is started again.
    eng::SocialResult again = link.client().login("Asha", "asha-flies-high");
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(started, 1);
    embedded.stop();
    EXPECT_FALSE(embedded.running());
    fs::remove_all(folder);
}
