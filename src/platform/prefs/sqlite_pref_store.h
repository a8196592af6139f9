// The store kept in a SQLite file (WAL). Reads and writes go to an in-memory copy,
// so both are as fast as the in-memory store and writes are visible at once; the
// writes of a frame collect as pending changes and commit() writes them in one
// transaction. A crash therefore loses at most the frame in progress, and never
// leaves half a frame on disk. PrefCommitSystem calls commit() at each frame's end.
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
    // ours is renamed beside itself (never deleted) and a fresh store is created.
    // When even a fresh file cannot be made, ok is false and the store keeps its
    // values in memory only.
    PrefOpenResult open(const std::string& path);
    // Commits what is pending and closes the file; later writes stay in memory.
    void close();
    // Whether a file backs the store.
    bool is_open() const { return db_ != nullptr; }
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
    bool commit();
    // Keys changed since the last commit (a delete_all counts as one change).
    size_t pending_changes() const { return pending_.size() + (cleared_ ? 1 : 0); }

  private:
    using Value = MemoryPrefStore::Value;
    template <class T>
    void set_value(std::string_view key, T v);
    // Whether `key` already holds exactly `v`, of the same type.
    template <class T>
    bool holds(std::string_view key, const T& v) const;
    bool open_file(const std::string& path, std::string* why);
    bool load_all(std::string* why);
    void close_file();

    MemoryPrefStore values_;
    // Changes since the last commit: a value to write, or nullopt for a deleted key.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool cleared_ = false;  // delete_all since the last commit
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::string path_;
    bool commit_failed_logged_ = false;
};

}  // namespace eng
