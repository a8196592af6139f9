#include "social_server/social_store.h"

#include <sqlite3.h>

#include <utility>

#include "social_server/sqlite_statement.h"

namespace social_server {

namespace {

// Runs at each open. IF NOT EXISTS leaves a present table as it is, so editing a column here does
// not alter a database that already has that table. The primary key of friendships serves searches
// by low, and the extra index serves those by high; friend_requests is arranged the same way for
// asker and asked.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL,
  created REAL NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (
  digest TEXT PRIMARY KEY,
  account INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  expires REAL NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_by_expiry ON tokens(expires);
CREATE TABLE IF NOT EXISTS friendships (
  low INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  high INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  PRIMARY KEY (low, high));
CREATE INDEX IF NOT EXISTS friendships_by_high ON friendships(high);
CREATE TABLE IF NOT EXISTS friend_requests (
  asker INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  asked INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  created REAL NOT NULL,
  PRIMARY KEY (asker, asked));
CREATE INDEX IF NOT EXISTS friend_requests_by_asked ON friend_requests(asked);
CREATE TABLE IF NOT EXISTS pictures (
  account INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
  png BLOB NOT NULL,
  width INTEGER NOT NULL,
  height INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS app_requests (
  id INTEGER PRIMARY KEY,
  sender INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  recipient INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  message TEXT NOT NULL,
  title TEXT NOT NULL,
  data TEXT NOT NULL,
  created REAL NOT NULL);
CREATE INDEX IF NOT EXISTS app_requests_by_recipient ON app_requests(recipient);
)sql";

// Friendships are stored once, the lower id first.
std::pair<int64_t, int64_t> ordered(int64_t a, int64_t b) {
    // ordered(9, 4) and ordered(4, 9) both give {4, 9}, so either order of arguments finds the
    // same row.
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

}  // namespace

SocialStore::~SocialStore() {
    close();
}

bool SocialStore::exec(const char* sql, std::string* why) {
    char* message = nullptr;
    // SQLite allocates the message, so it is copied into *why before being freed. Freeing a null
    // pointer does nothing, and callers that want no reason pass a null why.
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        if (why) *why = message ? message : "unknown SQLite error";
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool SocialStore::open(const std::string& path, std::string* why) {
    // Opening again first lets go of the earlier connection, whose handle would otherwise be
    // overwritten and leak.
    close();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        *why = "cannot open the database " + path + ": " +
               (db_ ? sqlite3_errmsg(db_) : "out of memory");
        // Comes after the message is built, since sqlite3_errmsg reads from the handle. A failed
        // open usually still leaves a handle, and that has to be closed too.
        close();
        return false;
    }
    // When another connection holds a lock, a statement retries for up to 2000 ms before it fails
    // as busy.
    sqlite3_busy_timeout(db_, 2000);
    // WAL: readers never wait for the writer, and a crash mid-write loses nothing committed.
    std::string detail;
    // Foreign keys are a setting of the connection and not of the file, so they are switched on at
    // each open. Without enforcement, the ON DELETE CASCADE clauses in the schema would have no
    // effect.
    if (!exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;",
              &detail) ||
        !exec(kSchema, &detail)) {
        *why = "cannot prepare the database " + path + ": " + detail;
        close();
        return false;
    }
    return true;
}

void SocialStore::close() {
    if (db_) sqlite3_close(db_);
    // Clearing the pointer makes a second close harmless, as when the destructor follows an
    // explicit close.
    db_ = nullptr;
}

std::optional<int64_t> SocialStore::create_account(const std::string& name, const std::string& hash,
                                                   double now) {
    SqliteStatement s(db_, "INSERT INTO accounts (name, password_hash, created) VALUES (?, ?, ?)");
    s.bind(1, name).bind(2, hash).bind(3, now);
    // The UNIQUE constraint decides whether the name is free, so no lookup is needed first and
    // there is no gap between checking and inserting.
    if (!s.run()) return std::nullopt;
    // id is an INTEGER PRIMARY KEY, which in SQLite is the rowid itself, so this is the new
    // account's id.
    return sqlite3_last_insert_rowid(db_);
}

std::optional<Account> SocialStore::account_by_name(const std::string& name) {
    // The comparison takes the column's NOCASE collation: "ann" finds "Ann", and the name returned
    // is spelled as it was stored.
    SqliteStatement s(db_, "SELECT id, name, password_hash FROM accounts WHERE name = ?");
    s.bind(1, name);
    if (!s.step()) return std::nullopt;
    return Account{s.column_int(0), s.column_text(1), s.column_text(2)};
}

std::optional<Account> SocialStore::account(int64_t id) {
    SqliteStatement s(db_, "SELECT id, name, password_hash FROM accounts WHERE id = ?");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    return Account{s.column_int(0), s.column_text(1), s.column_text(2)};
}

void SocialStore::add_token(const std::string& digest, int64_t account, double expires) {
    // Adding a digest that is already there replaces its account and expiry instead of failing.
    SqliteStatement s(db_,
                      "INSERT OR REPLACE INTO tokens (digest, account, expires) VALUES (?, ?, ?)");
    s.bind(1, digest).bind(2, account).bind(3, expires).run();
}

std::optional<int64_t> SocialStore::token_account(const std::string& digest, double now) {
    // Strictly greater, the exact counterpart of the <= in remove_expired_tokens: a token that
    // expires at 100 is already refused at 100, and a cleanup at 100 deletes it.
    SqliteStatement s(db_, "SELECT account FROM tokens WHERE digest = ? AND expires > ?");
    s.bind(1, digest).bind(2, now);
    if (!s.step()) return std::nullopt;
    return s.column_int(0);
}

bool SocialStore::remove_token(const std::string& digest) {
    SqliteStatement s(db_, "DELETE FROM tokens WHERE digest = ?");
    s.bind(1, digest).run();
    return sqlite3_changes(db_) > 0;
}

void SocialStore::remove_expired_tokens(double now) {
    SqliteStatement s(db_, "DELETE FROM tokens WHERE expires <= ?");
    s.bind(1, now).run();
}

bool SocialStore::are_friends(int64_t a, int64_t b) {
    // Rows exist only with the lower id first, so the pair must be ordered before the search or
    // half of the calls would miss.
    auto [low, high] = ordered(a, b);
    SqliteStatement s(db_, "SELECT 1 FROM friendships WHERE low = ? AND high = ?");
    s.bind(1, low).bind(2, high);
    return s.step();
}

// The statement passed in must select id and name, in that order, and take the account as its
// first parameter. The password hash is left empty, so these accounts are fit for listing and not
// for checking a password.
std::vector<Account> SocialStore::accounts_of(const char* sql, int64_t account) {
    std::vector<Account> out;
    SqliteStatement s(db_, sql);
    s.bind(1, account);
    while (s.step()) out.push_back(Account{s.column_int(0), s.column_text(1), ""});
    return out;
}

std::vector<Account> SocialStore::friends(int64_t account) {
    // The CASE picks the other side of the row. For account 7, the row (4, 7) gives 4 and the row
    // (7, 9) gives 9. ?1 appears several times but is bound once.
    return accounts_of(
        "SELECT a.id, a.name FROM friendships f JOIN accounts a "
        "ON a.id = (CASE WHEN f.low = ?1 THEN f.high ELSE f.low END) "
        "WHERE f.low = ?1 OR f.high = ?1 ORDER BY a.name COLLATE NOCASE, a.id",
        account);
}

void SocialStore::add_friend_request(int64_t asker, int64_t asked, double now) {
    // Asking again keeps the first row with its creation time, so a repeated request does not lose
    // its place in the oldest-first lists.
    SqliteStatement s(
        db_, "INSERT OR IGNORE INTO friend_requests (asker, asked, created) VALUES (?, ?, ?)");
    s.bind(1, asker).bind(2, asked).bind(3, now).run();
}

bool SocialStore::has_friend_request(int64_t asker, int64_t asked) {
    SqliteStatement s(db_, "SELECT 1 FROM friend_requests WHERE asker = ? AND asked = ?");
    s.bind(1, asker).bind(2, asked);
    return s.step();
}

void SocialStore::make_friends(int64_t a, int64_t b) {
    auto [low, high] = ordered(a, b);
    // The transaction makes the new friendship and the removal of the requests appear together.
    // SQLite does not nest BEGIN, so this must not be called with a transaction already open.
    exec("BEGIN", nullptr);
    SqliteStatement add(db_, "INSERT OR IGNORE INTO friendships (low, high) VALUES (?, ?)");
    add.bind(1, low).bind(2, high).run();
    // Both directions are deleted, since each of the two may have asked the other.
    SqliteStatement drop(db_,
                         "DELETE FROM friend_requests WHERE (asker = ?1 AND asked = ?2) OR "
                         "(asker = ?2 AND asked = ?1)");
    drop.bind(1, a).bind(2, b).run();
    exec("COMMIT", nullptr);
}

bool SocialStore::unfriend(int64_t a, int64_t b) {
    auto [low, high] = ordered(a, b);
    exec("BEGIN", nullptr);
    SqliteStatement drop_friend(db_, "DELETE FROM friendships WHERE low = ? AND high = ?");
    drop_friend.bind(1, low).bind(2, high).run();
    // Read before the next DELETE, because sqlite3_changes reports only the latest statement.
    // Friends with no request count 1 + 0 and a lone request counts 0 + 1; both return true, and 0
    // + 0 returns false.
    int changed = sqlite3_changes(db_);
    SqliteStatement drop_requests(db_,
                                  "DELETE FROM friend_requests WHERE (asker = ?1 AND asked = ?2) "
                                  "OR (asker = ?2 AND asked = ?1)");
    drop_requests.bind(1, a).bind(2, b).run();
    changed += sqlite3_changes(db_);
    exec("COMMIT", nullptr);
    return changed > 0;
}

std::vector<Account> SocialStore::requests_to(int64_t account) {
    // The account is the one asked and the askers are listed; requests_from joins on the opposite
    // column. Equal creation times are settled by id, which keeps the order stable.
    return accounts_of(
        "SELECT a.id, a.name FROM friend_requests r JOIN accounts a ON a.id = r.asker "
        "WHERE r.asked = ? ORDER BY r.created, a.id",
        account);
}

std::vector<Account> SocialStore::requests_from(int64_t account) {
    return accounts_of(
        "SELECT a.id, a.name FROM friend_requests r JOIN accounts a ON a.id = r.asked "
        "WHERE r.asker = ? ORDER BY r.created, a.id",
        account);
}

void SocialStore::set_picture(int64_t account, const StoredPicture& picture) {
    // The account is the primary key, so there is at most one picture for each and a new one
    // replaces the old row whole, sizes included.
    SqliteStatement s(db_,
                      "INSERT OR REPLACE INTO pictures (account, png, width, height) "
                      "VALUES (?, ?, ?, ?)");
    s.bind(1, account).bind_blob(2, picture.png);
    s.bind(3, int64_t{picture.width}).bind(4, int64_t{picture.height}).run();
}

std::optional<StoredPicture> SocialStore::picture(int64_t account) {
    SqliteStatement s(db_, "SELECT png, width, height FROM pictures WHERE account = ?");
    s.bind(1, account);
    if (!s.step()) return std::nullopt;
    return StoredPicture{s.column_blob(0), static_cast<int>(s.column_int(1)),
                         static_cast<int>(s.column_int(2))};
}

bool SocialStore::has_picture(int64_t account) {
    SqliteStatement s(db_, "SELECT 1 FROM pictures WHERE account = ?");
    s.bind(1, account);
    return s.step();
}

int64_t SocialStore::add_app_request(int64_t sender, int64_t recipient, const std::string& message,
                                     const std::string& title, const std::string& data,
                                     double now) {
    SqliteStatement s(db_,
                      "INSERT INTO app_requests (sender, recipient, message, title, data, created) "
                      "VALUES (?, ?, ?, ?, ?, ?)");
    s.bind(1, sender).bind(2, recipient).bind(3, message).bind(4, title).bind(5, data);
    s.bind(6, now).run();
    // Must directly follow the insert: the connection remembers only its last inserted row.
    return sqlite3_last_insert_rowid(db_);
}

std::vector<AppRequest> SocialStore::app_requests_for(int64_t recipient) {
    std::vector<AppRequest> out;
    // SQLite gives a new row an id one above the highest present, so ordering by id lists the
    // requests in the order they were added.
    SqliteStatement s(db_,
                      "SELECT r.id, r.sender, a.name, r.message, r.title, r.data, r.created "
                      "FROM app_requests r JOIN accounts a ON a.id = r.sender "
                      "WHERE r.recipient = ? ORDER BY r.id");
    s.bind(1, recipient);
    while (s.step())
        out.push_back(AppRequest{s.column_int(0), s.column_int(1), s.column_text(2),
                                 s.column_text(3), s.column_text(4), s.column_text(5),
                                 s.column_double(6)});
    return out;
}

size_t SocialStore::app_request_count_for(int64_t recipient) {
    SqliteStatement s(db_, "SELECT COUNT(*) FROM app_requests WHERE recipient = ?");
    s.bind(1, recipient);
    // COUNT(*) yields a row even when nothing matches, so the 0 on the right is for a step that
    // returns no row at all.
    return s.step() ? static_cast<size_t>(s.column_int(0)) : 0;
}

bool SocialStore::remove_app_request(int64_t id, int64_t recipient) {
    // Having the recipient in the condition makes the ownership test and the deletion one
    // statement; for anyone else no row matches and the result is false.
    SqliteStatement s(db_, "DELETE FROM app_requests WHERE id = ? AND recipient = ?");
    s.bind(1, id).bind(2, recipient).run();
    return sqlite3_changes(db_) > 0;
}

}  // namespace social_server
