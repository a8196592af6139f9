#include "platform/prefs/sqlite_pref_store.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>

namespace eng {

namespace {

// Marks a SQLite file as ours ("KITE"), so a file of another program is never taken
// for a store and overwritten.
constexpr int kApplicationId = 0x4B495445;
// Layout of the table; a file written by a newer layout is not read.
constexpr int kLayoutVersion = 1;

// Stored type codes (never renumber: they are on players' disks).
constexpr int kInt = 1, kFloat = 2, kString = 3;

bool exec(sqlite3* db, const char* sql, std::string* why = nullptr) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    if (why) *why = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return false;
}

// A single integer answer of a query, or nullopt with the reason.
std::optional<long long> query_int(sqlite3* db, const char* sql, std::string* why) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        *why = sqlite3_errmsg(db);
        return std::nullopt;
    }
    std::optional<long long> out;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        out = sqlite3_column_int64(st, 0);
    else
        *why = rc == SQLITE_DONE ? "no answer" : sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return out;
}

bool busy(int code) {
    code &= 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// A free name beside `path` for a file moved aside: "prefs.sqlite.unreadable-20260101-120000".
std::string aside_name(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + ".unreadable-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Renames the file and its log files; false when the main file could not be moved.
bool move_aside(const std::string& path, std::string* moved_to, std::string* why) {
    std::string to = aside_name(path);
    std::error_code ec;
    std::filesystem::rename(path, to, ec);
    if (ec) {
        *why += "; moving it aside failed: " + ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code e2;
        if (std::filesystem::exists(path + suffix, e2))
            std::filesystem::rename(path + suffix, to + suffix, e2);
    }
    *moved_to = to;
    return true;
}

}  // namespace

SqlitePrefStore::~SqlitePrefStore() {
    close();
}

PrefOpenResult SqlitePrefStore::open(const std::string& path) {
    close();
    PrefOpenResult r;
    path_ = path;
    std::string why;
    if (open_file(path, &why) && load_all(&why)) {
        r.ok = true;
        return r;
    }
    bool in_use = why.rfind("busy:", 0) == 0;
    close_file();
    values_.delete_all();
    if (in_use) {
        // Another game holds the file: it is fine, only not ours to take now.
        r.reason = "the save file is in use by another program (" + why.substr(5) + ")";
        return r;
    }
    r.reason = why;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !move_aside(path, &r.moved_to, &r.reason)) return r;
    std::string fresh_why;
    if (open_file(path, &fresh_why) && load_all(&fresh_why)) {
        r.ok = true;
        return r;
    }
    close_file();
    r.reason += (r.reason.empty() ? "" : "; ") +
                std::string("a fresh save file could not be made: ") + fresh_why;
    return r;
}

bool SqlitePrefStore::open_file(const std::string& path, std::string* why) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        *why = db_ ? sqlite3_errmsg(db_) : "cannot open";
        if (busy(rc)) *why = "busy:" + *why;
        return false;
    }
    // A frame must not stall long behind another process; a busy commit is retried next frame.
    sqlite3_busy_timeout(db_, 100);
    auto fail = [&](const std::string& what) {
        int code = sqlite3_extended_errcode(db_);
        *why = (busy(code) ? "busy:" : "") + what;
        return false;
    };
    std::string e;
    auto app = query_int(db_, "PRAGMA application_id", &e);
    if (!app) return fail(e);
    auto tables = query_int(db_, "SELECT count(*) FROM sqlite_schema", &e);
    if (!tables) return fail(e);
    if (*app == 0 && *tables == 0) {
        // An empty file (or none): make it ours.
        if (!exec(db_, "PRAGMA journal_mode=WAL", &e)) return fail(e);
        std::string create =
            "BEGIN;"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
            "WITHOUT ROWID;"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) +
            ";"
            "PRAGMA user_version=" +
            std::to_string(kLayoutVersion) +
            ";"
            "COMMIT;";
        if (!exec(db_, create.c_str(), &e)) return fail("cannot create the store: " + e);
    } else if (*app != kApplicationId) {
        return fail("the file is not a kite save file");
    } else {
        auto version = query_int(db_, "PRAGMA user_version", &e);
        if (!version) return fail(e);
        if (*version > kLayoutVersion)
            return fail("the file was written by a newer version of the game");
        auto check =
            query_int(db_, "SELECT count(*) FROM pragma_quick_check WHERE quick_check <> 'ok'", &e);
        if (!check) return fail(e);
        if (*check != 0) return fail("the file is damaged");
        if (!exec(db_, "PRAGMA journal_mode=WAL", &e)) return fail(e);
    }
    // In WAL mode NORMAL keeps every commit through a crash of the game; only a
    // power cut can take the last frames, and flush() syncs for that.
    if (!exec(db_, "PRAGMA synchronous=NORMAL", &e)) return fail(e);
    if (sqlite3_prepare_v2(db_,
                           "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) !=
            SQLITE_OK)
        return fail(std::string("the file has no store table: ") + sqlite3_errmsg(db_));
    return true;
}

bool SqlitePrefStore::load_all(std::string* why) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr) !=
        SQLITE_OK) {
        *why = sqlite3_errmsg(db_);
        return false;
    }
    values_.delete_all();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k),
                        static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_int(st, 1)) {
            case kInt: {
                long long v = sqlite3_column_int64(st, 2);
                if (v >= std::numeric_limits<int32_t>::min() &&
                    v <= std::numeric_limits<int32_t>::max())
                    values_.set_int(key, static_cast<int32_t>(v));
                break;
            }
            case kFloat:
                values_.set_float(key, static_cast<float>(sqlite3_column_double(st, 2)));
                break;
            case kString: {
                const unsigned char* s = sqlite3_column_text(st, 2);
                values_.set_string(key,
                                   s ? std::string(reinterpret_cast<const char*>(s),
                                                   static_cast<size_t>(sqlite3_column_bytes(st, 2)))
                                     : std::string());
                break;
            }
            default:
                break;  // a row this version does not know is left alone
        }
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok) *why = (busy(rc) ? "busy:" : "") + std::string(sqlite3_errmsg(db_));
    sqlite3_finalize(st);
    return ok;
}

void SqlitePrefStore::close_file() {
    if (upsert_) sqlite3_finalize(upsert_);
    if (remove_) sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePrefStore::close() {
    if (db_) commit();
    close_file();
}

int32_t SqlitePrefStore::get_int(std::string_view key, int32_t def) const {
    return values_.get_int(key, def);
}
float SqlitePrefStore::get_float(std::string_view key, float def) const {
    return values_.get_float(key, def);
}
std::string SqlitePrefStore::get_string(std::string_view key, std::string_view def) const {
    return values_.get_string(key, def);
}
bool SqlitePrefStore::has(std::string_view key) const {
    return values_.has(key);
}
PrefType SqlitePrefStore::type(std::string_view key) const {
    return values_.type(key);
}

template <class T>
void SqlitePrefStore::set_value(std::string_view key, T v) {
    auto it = pending_.find(key);
    if (it == pending_.end())
        pending_.emplace(std::string(key), Value(std::move(v)));
    else
        it->second = Value(std::move(v));
}

template <class T>
bool SqlitePrefStore::holds(std::string_view key, const T& v) const {
    const auto& all = values_.values();
    auto it = all.find(key);
    if (it == all.end()) return false;
    const T* held = std::get_if<T>(&it->second);
    return held && *held == v;
}

// Writing the value a key already holds changes nothing to commit: behaviours that
// write a key every frame (the free-coin timers at rest) cost no transaction then.
void SqlitePrefStore::set_int(std::string_view key, int32_t v) {
    if (holds(key, v)) return;
    values_.set_int(key, v);
    set_value(key, v);
}
void SqlitePrefStore::set_float(std::string_view key, float v) {
    if (holds(key, v)) return;
    values_.set_float(key, v);
    set_value(key, v);
}
void SqlitePrefStore::set_string(std::string_view key, std::string_view v) {
    if (holds(key, std::string(v))) return;
    values_.set_string(key, v);
    set_value(key, std::string(v));
}

void SqlitePrefStore::delete_key(std::string_view key) {
    values_.delete_key(key);
    auto it = pending_.find(key);
    if (it == pending_.end())
        pending_.emplace(std::string(key), std::nullopt);
    else
        it->second.reset();
}

void SqlitePrefStore::delete_all() {
    values_.delete_all();
    pending_.clear();
    cleared_ = true;
}

bool SqlitePrefStore::commit() {
    if (!db_ || (pending_.empty() && !cleared_)) return true;
    auto failed = [this](const char* what) {
        if (!commit_failed_logged_)
            std::fprintf(stderr, "kite: saving to %s failed (%s: %s); retrying every frame\n",
                         path_.c_str(), what, sqlite3_errmsg(db_));
        commit_failed_logged_ = true;
        exec(db_, "ROLLBACK");
        return false;
    };
    // IMMEDIATE takes the write lock up front, so a busy file fails here and not half way.
    if (!exec(db_, "BEGIN IMMEDIATE")) return failed("begin");
    if (cleared_ && !exec(db_, "DELETE FROM prefs")) return failed("delete all");
    for (auto& [key, value] : pending_) {
        sqlite3_stmt* st = value ? upsert_ : remove_;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (auto* i = std::get_if<int32_t>(&*value)) {
                sqlite3_bind_int(st, 2, kInt);
                sqlite3_bind_int(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&*value)) {
                sqlite3_bind_int(st, 2, kFloat);
                sqlite3_bind_double(st, 3, *f);
            } else {
                const std::string& s = std::get<std::string>(*value);
                sqlite3_bind_int(st, 2, kString);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) return failed("write");
    }
    if (!exec(db_, "COMMIT")) return failed("commit");
    pending_.clear();
    cleared_ = false;
    if (commit_failed_logged_)
        std::fprintf(stderr, "kite: saving to %s works again\n", path_.c_str());
    commit_failed_logged_ = false;
    return true;
}

void SqlitePrefStore::flush() {
    if (!commit() || !db_) return;
    exec(db_, "PRAGMA wal_checkpoint(PASSIVE)");
}

}  // namespace eng
