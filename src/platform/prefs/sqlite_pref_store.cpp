#include "platform/prefs/sqlite_pref_store.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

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

// Codes that say the bytes are not a database of ours; every other failure is the
// disk's or the system's, and the file is kept.
bool not_a_store(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT ||
           code == SQLITE_SCHEMA || code == SQLITE_MISMATCH;
}

// Whether `p` can be written, asked of the VFS the store uses (for the unix one,
// access(2), which also answers no on a read-only mount, even to root).
bool writable(const std::string& p, const std::string& vfs_name) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(vfs_name.empty() ? nullptr : vfs_name.c_str());
    int out = 0;
    if (!vfs || vfs->xAccess(vfs, p.c_str(), SQLITE_ACCESS_READWRITE, &out) != SQLITE_OK)
        return true;
    return out != 0;
}

// Less free space than this on the save's disk when writing fails: it is full.
constexpr unsigned long long kNearlyFullBytes = 256 * 1024;

// Why writing `path` failed with `code`, in words for the player.
std::string problem_words(const std::string& path, const std::string& vfs, int code) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder =
        fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
    if ((code & 0xff) == SQLITE_FULL) return "the disk is full";
    // A full disk often shows as a failed write of the log's index, an I/O error.
    struct statvfs space {};
    if ((code & 0xff) == SQLITE_IOERR && ::statvfs(folder.c_str(), &space) == 0 &&
        static_cast<unsigned long long>(space.f_bavail) * space.f_frsize < kNearlyFullBytes)
        return "the disk is full";
    if (!writable(folder.string(), vfs)) return "the save folder is read-only";
    if (fs::exists(path, ec) && !writable(path, vfs)) return "the save file is read-only";
    switch (code & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return "the save file cannot be written";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "the save file is in use by another program";
        case SQLITE_NOMEM:
            return "the computer is out of memory";
        default:
            return "the disk reports an error";
    }
}

// A URI for sqlite3_open_v2 naming `path` with `query`, the characters a URI gives a
// meaning to escaped.
std::string file_uri(const std::string& path, const char* query) {
    std::string out = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "?" + query;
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
    problem_.clear();
    retry_in_ = busy_tries_ = 0;
    std::string why;
    Fault f = open_file(path, Mode::Write, &why);
    if (f == Fault::None) f = load_all(&why);
    if (f == Fault::None) {
        r.ok = true;
        return r;
    }
    const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    close_file();
    values_.delete_all();
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (f != Fault::NotOurs && exists) {
        // The disk, not the file, is at fault: read what can be read and keep the file.
        std::string read_why;
        Fault rf = read_only(path, &read_why);
        if (rf == Fault::NotOurs) {
            f = Fault::NotOurs;
            why = read_why;
        } else if (rf != Fault::None) {
            values_.delete_all();
        }
    }
    if (f != Fault::NotOurs) {
        fail_saving(f == Fault::Busy ? SQLITE_BUSY : code, why);
        r.reason = problem_ + " (" + why + ")";
        return r;
    }
    r.reason = why;
    if (exists && !move_aside(path, &r.moved_to, &r.reason)) {
        fail_saving(SQLITE_CANTOPEN, r.reason);
        return r;
    }
    std::string fresh_why;
    Fault fresh = open_file(path, Mode::Write, &fresh_why);
    if (fresh == Fault::None) fresh = load_all(&fresh_why);
    if (fresh == Fault::None) {
        r.ok = true;
        return r;
    }
    const int fresh_code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    close_file();
    values_.delete_all();
    fail_saving(fresh_code, fresh_why);
    r.reason += (r.reason.empty() ? "" : "; ") +
                std::string("a fresh save file could not be made: ") + fresh_why;
    return r;
}

SqlitePrefStore::Fault SqlitePrefStore::open_file(const std::string& path, Mode mode,
                                                  std::string* why) {
    const char* vfs = vfs_.empty() ? nullptr : vfs_.c_str();
    const std::string name = mode == Mode::Write  ? path
                             : mode == Mode::Read ? file_uri(path, "mode=ro")
                                                  : file_uri(path, "immutable=1");
    const int flags = mode == Mode::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                          : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, vfs);
    if (rc != SQLITE_OK) {
        *why = db_ ? sqlite3_errmsg(db_) : "cannot open";
        return busy(rc) ? Fault::Busy : Fault::Disk;
    }
    // A frame must not stall long behind another process; a busy commit is retried next frame.
    sqlite3_busy_timeout(db_, 100);
    // A failure of SQLite's own is the disk's unless its code says the bytes are bad.
    auto fail = [&](const std::string& what) {
        int code = sqlite3_extended_errcode(db_);
        *why = what;
        return busy(code) ? Fault::Busy : not_a_store(code) ? Fault::NotOurs : Fault::Disk;
    };
    auto not_ours = [&](const char* what) {
        *why = what;
        return Fault::NotOurs;
    };
    std::string e;
    // Read only: the log's index is kept in this connection's memory, so a folder where
    // no index file can be made still gives the log's frames.
    if (mode == Mode::Read && !exec(db_, "PRAGMA locking_mode=EXCLUSIVE", &e)) return fail(e);
    auto app = query_int(db_, "PRAGMA application_id", &e);
    if (!app) return fail(e);
    auto tables = query_int(db_, "SELECT count(*) FROM sqlite_schema", &e);
    if (!tables) return fail(e);
    if (*app == 0 && *tables == 0) {
        // An empty file (or none): make it ours. Read only, it simply holds nothing.
        if (mode != Mode::Write) return Fault::None;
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
        return not_ours("the file is not a kite save file");
    } else {
        auto version = query_int(db_, "PRAGMA user_version", &e);
        if (!version) return fail(e);
        if (*version > kLayoutVersion)
            return not_ours("the file was written by a newer version of the game");
        auto check =
            query_int(db_, "SELECT count(*) FROM pragma_quick_check WHERE quick_check <> 'ok'", &e);
        if (!check) return fail(e);
        if (*check != 0) return not_ours("the file is damaged");
        if (mode != Mode::Write) return Fault::None;
        if (!exec(db_, "PRAGMA journal_mode=WAL", &e)) return fail(e);
    }
    // In WAL mode NORMAL keeps every commit through a crash of the game; only a
    // power cut can take the last frames, and flush() syncs for that.
    if (!exec(db_, "PRAGMA synchronous=NORMAL", &e)) return fail(e);
    // The log is folded back into the file every few hundred kilobytes and cut to that
    // size, instead of growing by megabytes between checkpoints.
    const std::string log_limits =
        "PRAGMA journal_size_limit=" + std::to_string(kLogLimitBytes) +
        ";PRAGMA wal_autocheckpoint=" + std::to_string(kLogLimitBytes / 4096 / 2);
    if (!exec(db_, log_limits.c_str(), &e)) return fail(e);
    // A file that opened without write access (a read-only file or mount) is not
    // one to write frames into.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        *why = "the file opened read-only";
        return Fault::Disk;
    }
    if (sqlite3_prepare_v2(db_,
                           "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) !=
            SQLITE_OK)
        return fail(std::string("the file has no store table: ") + sqlite3_errmsg(db_));
    return Fault::None;
}

SqlitePrefStore::Fault SqlitePrefStore::read_only(const std::string& path, std::string* why) {
    Fault f = Fault::Disk;
    for (Mode mode : {Mode::Read, Mode::ReadMainFileOnly}) {
        f = open_file(path, mode, why);
        if (f == Fault::None) f = load_all(why);
        close_file();
        if (f == Fault::None || f == Fault::NotOurs) return f;
    }
    return f;
}

SqlitePrefStore::Fault SqlitePrefStore::load_all(std::string* why) {
    values_.delete_all();
    // A read-only look at an empty file has no table: it holds nothing.
    std::string e;
    auto tables = query_int(db_, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", &e);
    if (!tables) {
        *why = e;
        int code = sqlite3_extended_errcode(db_);
        return busy(code) ? Fault::Busy : not_a_store(code) ? Fault::NotOurs : Fault::Disk;
    }
    if (*tables == 0) {
        if (sqlite3_db_readonly(db_, "main") == 1) return Fault::None;
        *why = "the file has no store table";
        return Fault::NotOurs;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr) !=
        SQLITE_OK) {
        *why = sqlite3_errmsg(db_);
        return Fault::NotOurs;
    }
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
    Fault f = Fault::None;
    if (rc != SQLITE_DONE) {
        *why = sqlite3_errmsg(db_);
        f = busy(rc) ? Fault::Busy : not_a_store(rc) ? Fault::NotOurs : Fault::Disk;
    }
    sqlite3_finalize(st);
    return f;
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

void SqlitePrefStore::fail_saving(int code, const std::string& detail) {
    std::string words = problem_words(path_, vfs_, code);
    if (words != problem_)
        std::fprintf(stderr, "kite: progress cannot be saved to %s: %s (%s); trying again\n",
                     path_.c_str(), words.c_str(), detail.c_str());
    problem_ = std::move(words);
    retry_in_ = kRetryEvery;
}

bool SqlitePrefStore::reopen_for_writing() {
    std::string why;
    Fault f = open_file(path_, Mode::Write, &why);
    if (f != Fault::None) {
        const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
        close_file();
        fail_saving(f == Fault::Busy ? SQLITE_BUSY : code, why);
        return false;
    }
    // The file's values under this run's changes: the file may hold keys that could
    // not be read before (a log seen only now); what the run changed wins.
    MemoryPrefStore mine = values_;
    if (!cleared_ && load_all(&why) == Fault::None) {
        for (const auto& [key, value] : pending_) {
            if (!value)
                values_.delete_key(key);
            else if (auto* i = std::get_if<int32_t>(&*value))
                values_.set_int(key, *i);
            else if (auto* fl = std::get_if<float>(&*value))
                values_.set_float(key, *fl);
            else
                values_.set_string(key, std::get<std::string>(*value));
        }
    } else {
        values_ = std::move(mine);
    }
    return true;
}

bool SqlitePrefStore::commit() {
    if (path_.empty() || (pending_.empty() && !cleared_)) return true;
    if (!db_) {
        // Not writable since the last try: try again about once a second.
        if (--retry_in_ > 0 || !reopen_for_writing()) return false;
    }
    auto failed = [this](const char* what) {
        const int code = sqlite3_extended_errcode(db_);
        const std::string detail =
            std::string(what) + ": " + sqlite3_errmsg(db_) + ", code " + std::to_string(code);
        exec(db_, "ROLLBACK");
        if (busy(code)) {
            // Another program's lock passes within frames; only a lasting one is news.
            if (!commit_failed_logged_)
                std::fprintf(stderr, "kite: saving to %s waits (%s); retrying every frame\n",
                             path_.c_str(), detail.c_str());
            commit_failed_logged_ = true;
            if (++busy_tries_ >= kRetryEvery) problem_ = problem_words(path_, vfs_, SQLITE_BUSY);
            return false;
        }
        // The disk refused: the connection is let go and opened again on a later try,
        // the changes kept pending meanwhile.
        close_file();
        fail_saving(code, detail);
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
                const std::string& str = std::get<std::string>(*value);
                sqlite3_bind_int(st, 2, kString);
                sqlite3_bind_text(st, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
            }
        }
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) return failed("write");
    }
    if (!exec(db_, "COMMIT")) return failed("commit");
    pending_.clear();
    cleared_ = false;
    busy_tries_ = 0;
    if (commit_failed_logged_ || !problem_.empty())
        std::fprintf(stderr, "kite: saving to %s works again\n", path_.c_str());
    commit_failed_logged_ = false;
    problem_.clear();
    return true;
}

void SqlitePrefStore::flush() {
    // Pause, quit and an explicit flush try the file at once, whatever the countdown.
    retry_in_ = 0;
    if (!commit() || !db_) return;
    exec(db_, "PRAGMA wal_checkpoint(PASSIVE)");
}

}  // namespace eng
