// Everything kite-social keeps, in one SQLite file in WAL mode: accounts, token digests,
// friendships and friend requests, pictures and app requests. Not thread-safe: the service
// calls it under its own lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace social_server {

struct Account {
    int64_t id = 0;
    std::string name;
    std::string password_hash;
};

struct StoredPicture {
    std::string png;
    int width = 0;
    int height = 0;
};

struct AppRequest {
    int64_t id = 0;
    int64_t sender = 0;
    std::string sender_name;
    std::string message;
    std::string title;
    std::string data;
    double created = 0;
};

class SocialStore {
  public:
    SocialStore() = default;
    ~SocialStore();
    SocialStore(const SocialStore&) = delete;
    SocialStore& operator=(const SocialStore&) = delete;

    // Opens (or creates) the file and its tables; false with the reason in *why.
    bool open(const std::string& path, std::string* why);
    void close();

    // Accounts. Names are unique regardless of ASCII case.
    // The new account's id; nullopt when the name is taken.
    std::optional<int64_t> create_account(const std::string& name, const std::string& hash,
                                          double now);
    std::optional<Account> account_by_name(const std::string& name);
    std::optional<Account> account(int64_t id);

    // Tokens, by digest.
    void add_token(const std::string& digest, int64_t account, double expires);
    // The account of a token still valid at `now`.
    std::optional<int64_t> token_account(const std::string& digest, double now);
    // False when there was no such token.
    bool remove_token(const std::string& digest);
    void remove_expired_tokens(double now);

    // Friendship, symmetric; requests have a direction.
    bool are_friends(int64_t a, int64_t b);
    std::vector<Account> friends(int64_t account);
    void add_friend_request(int64_t asker, int64_t asked, double now);
    bool has_friend_request(int64_t asker, int64_t asked);
    // Makes them friends and drops the requests between them.
    void make_friends(int64_t a, int64_t b);
    // Ends a friendship and any request between them either way; false when there was none.
    bool unfriend(int64_t a, int64_t b);
    // Who asked `account` / whom `account` asked, oldest first.
    std::vector<Account> requests_to(int64_t account);
    std::vector<Account> requests_from(int64_t account);

    void set_picture(int64_t account, const StoredPicture& picture);
    std::optional<StoredPicture> picture(int64_t account);
    bool has_picture(int64_t account);

    // App requests, kept for their recipient until removed.
    int64_t add_app_request(int64_t sender, int64_t recipient, const std::string& message,
                            const std::string& title, const std::string& data, double now);
    std::vector<AppRequest> app_requests_for(int64_t recipient);
    size_t app_request_count_for(int64_t recipient);
    // False unless the request exists and is the recipient's.
    bool remove_app_request(int64_t id, int64_t recipient);

  private:
    std::vector<Account> accounts_of(const char* sql, int64_t account);
    bool exec(const char* sql, std::string* why);

    sqlite3* db_ = nullptr;
};

}  // namespace social_server
