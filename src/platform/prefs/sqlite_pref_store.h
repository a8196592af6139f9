// The store kept in a SQLite file (WAL). Reads and writes go to an in-memory copy,
// so both are as fast as the in-memory store and writes are visible at once; the
// writes of a frame collect as pending changes and commit() writes them in one
// transaction. A crash therefore loses at most the frame in progress, and never
// leaves half a frame on disk. PrefCommitSystem calls commit() at each frame's end.
//
// A disk that fails is not a damaged save: only a file that is unreadable as a store
// of ours is moved aside. When the file or its folder cannot be written (disk full,
// read-only, an I/O error), the store runs on what it could read, says why in
// save_problem(), keeps every change in memory and keeps trying, so that space freed
// during the run saves everything played.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// How opening a store file went.
struct PrefOpenResult {
    bool ok = false;       // the file is open and in use
    std::string moved_to;  // where an unreadable or foreign file was moved (empty: nothing moved)
    std::string reason;    // why it was moved, or why nothing could be opened
};

class SqlitePrefStore : public PrefStore {
  public:
    SqlitePrefStore() = default;
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    // Opens (or creates) the store at `path`. A file that is not a readable store of
    // ours is renamed beside itself (never deleted) and a fresh store is created. A
    // file that can be read but not written is read and kept; when nothing can be
    // written, ok is false, save_problem() says why, and the store keeps its values in
    // memory and tries again as it commits.
    PrefOpenResult open(const std::string& path);
    // The SQLite VFS the file is opened through (empty: the default); tests inject
    // disk faults through a shim. Takes effect at the next open.
    void use_vfs(std::string name) { vfs_ = std::move(name); }
    // Commits what is pending and closes the file; later writes stay in memory.
    void close();
    // Whether a file backs the store and takes its writes.
    bool is_open() const { return db_ != nullptr; }
    // Why this run's progress cannot be saved now, in words for the player ("the disk
    // is full", "the save folder is read-only"); empty while writes reach the file.
    const std::string& save_problem() const { return problem_; }
    const std::string& path() const { return path_; }

    int32_t get_int(std::string_view key, int32_t def = 0) const override;
    float get_float(std::string_view key, float def = 0) const override;
    std::string get_string(std::string_view key, std::string_view def = "") const override;
    void set_int(std::string_view key, int32_t v) override;
    void set_float(std::string_view key, float v) override;
    void set_string(std::string_view key, std::string_view v) override;
    bool has(std::string_view key) const override;
    PrefType type(std::string_view key) const override;
    void delete_key(std::string_view key) override;
    void delete_all() override;
    // Commits, then checkpoints the log into the main file with a sync, so the
    // writes survive a power cut too (a commit alone survives a crash of the game).
    void flush() override;

    // Writes every change since the last commit in one transaction. False when the
    // file refused it (busy, disk full): the changes stay pending for the next try.
    // While the file cannot be written, a commit tries to open it for writing again
    // every kRetryEvery calls (about a second of frames).
    bool commit();
    static constexpr int kRetryEvery = 60;
    // The log beside the file is checkpointed back into it, and cut, once it passes
    // about this size, so a long run never fills a nearly full disk with it.
    static constexpr long long kLogLimitBytes = 256 * 1024;
    // Keys changed since the last commit (a delete_all counts as one change).
    size_t pending_changes() const { return pending_.size() + (cleared_ ? 1 : 0); }

  private:
    using Value = MemoryPrefStore::Value;
    template <class T>
    void set_value(std::string_view key, T v);
    // Whether `key` already holds exactly `v`, of the same type.
    template <class T>
    bool holds(std::string_view key, const T& v) const;
    // How a file is opened: for writing, or only read (sharing the log, or, where
    // not even that is possible, as the main file alone).
    enum class Mode { Write, Read, ReadMainFileOnly };
    // What kept a file from use: nothing, not a store of ours (moved aside), held
    // by another program, or the disk (kept, retried).
    enum class Fault { None, NotOurs, Busy, Disk };
    Fault open_file(const std::string& path, Mode mode, std::string* why);
    Fault load_all(std::string* why);
    // Reads the file without writing anything; Fault::None when its values are in.
    Fault read_only(const std::string& path, std::string* why);
    // Opens the file for writing again after a failure, its values under the
    // pending changes; true when writes reach it again.
    bool reopen_for_writing();
    // Records why saving stopped (the SQLite code, or none for a file-level reason).
    void fail_saving(int code, const std::string& detail);
    void close_file();

    MemoryPrefStore values_;
    // Changes since the last commit: a value to write, or nullopt for a deleted key.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool cleared_ = false;  // delete_all since the last commit
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::string path_;
    std::string vfs_;
    std::string problem_;  // see save_problem()
    int retry_in_ = 0;     // commits until the next try to write again
    int busy_tries_ = 0;   // commits in a row refused by another program's lock
    bool commit_failed_logged_ = false;
};

}  // namespace eng
