// Reading the Redis URL an operator gives, and the --redis setting that carries it.
#include "server/redis/redis_url.h"

#include <gtest/gtest.h>

#include "server/server_config.h"

namespace srv {
namespace {

TEST(RedisUrl, ReadsHostPortLoginAndDatabase) {
    struct Case {
        std::string url;
        std::string host;
        uint16_t port;
        std::string user, password;
        int db;
    };
    // Port 6379 and database 0 are the defaults when the URL leaves them out. In the fourth row
    // the user ends at the first colon and the password at the last '@', so "pa:ss@w/rd" keeps its
    // own separators and its slash starts no database.
    const Case cases[] = {
        {"redis://127.0.0.1:6380", "127.0.0.1", 6380, "", "", 0},
        {"redis://lobby.example", "lobby.example", 6379, "", "", 0},
        {"redis://:s3cret@lobby.example:7000/3", "lobby.example", 7000, "", "s3cret", 3},
        {"redis://kite:pa:ss@w/rd@10.0.0.2:7001/", "10.0.0.2", 7001, "kite", "pa:ss@w/rd", 0},
        {"redis://10.0.0.2/12", "10.0.0.2", 6379, "", "", 12},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<RedisUrl> u = parse_redis_url(c.url, &error);
        // ASSERT rather than EXPECT, since the lines below dereference u.
        ASSERT_TRUE(u) << c.url << ": " << error;
        EXPECT_EQ(u->host, c.host) << c.url;
        EXPECT_EQ(u->port, c.port) << c.url;
        EXPECT_EQ(u->user, c.user) << c.url;
        EXPECT_EQ(u->password, c.password) << c.url;
        EXPECT_EQ(u->db, c.db) << c.url;
        // Searching for an empty string matches at position 0, so rows without a password would
        // fail this check.
        if (!c.password.empty()) {
            EXPECT_EQ(u->printable().find(c.password), std::string::npos) << u->printable();
        }
    }
}

TEST(RedisUrl, MistakesAreRefusedWithoutShowingThePassword) {
    struct Case {
        std::string url;
        const char* says;
    };
    // Ports 0 and 99999 fall outside 1 to 65535, and "67x" must not be read as 67. The row with a
    // lone "hidden-pw" before the '@' has no colon to mark it as a password, yet the error must
    // not repeat it.
    const Case cases[] = {
        {"http://lobby.example:6379", "redis://"},
        {"lobby.example:6379", "redis://"},
        {"redis://:6379", "no host"},
        {"redis://:hidden-pw@:6379", "no host"},
        {"redis://lobby.example:0", "port"},
        {"redis://:hidden-pw@lobby.example:99999", "port"},
        {"redis://lobby.example:67x", "port"},
        {"redis://lobby.example:6379/first", "database"},
        {"redis://hidden-pw@lobby.example:6379", "user:password"},
        {"redis://:@lobby.example:6379", "empty password"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_redis_url(c.url, &error)) << c.url;
        // The fragment ties each refusal to its own cause, so a URL turned down for another reason
        // fails here.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.url << ": " << error;
        EXPECT_EQ(error.find("hidden-pw"), std::string::npos) << error;
    }
}

TEST(RedisSetting, ComesFromTheFlagOrTheFileAndIsListedInTheHelp) {
    ConfigResult none = parse_server_args({});
    ASSERT_TRUE(none.config);
    EXPECT_EQ(none.config->redis, "") << "the directory is in memory unless asked";

    ConfigResult flag = parse_server_args({"--redis", "redis://10.0.0.2:6380/1"});
    ASSERT_TRUE(flag.config) << flag.error;
    EXPECT_EQ(flag.config->redis, "redis://10.0.0.2:6380/1");

    // The same setting read from config text: the value holds colons and an '@' and must arrive
    // whole.
    ServerConfig from_file;
    std::string error;
    ASSERT_TRUE(apply_config_text("redis = redis://:pw@lobby:6379\n", from_file, &error)) << error;
    EXPECT_EQ(from_file.redis, "redis://:pw@lobby:6379");

    EXPECT_FALSE(parse_server_args({"--redis", "10.0.0.2:6380"}).config);
    EXPECT_NE(server_usage().find("--redis"), std::string::npos);
}

}  // namespace
}  // namespace srv
