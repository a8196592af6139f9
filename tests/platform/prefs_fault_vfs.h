// A SQLite VFS that passes every call to the default one, except where a test has
// switched a disk fault on: a full disk (a write that would grow a file fails, as do
// new pages of the log's index), a read-only folder (files open read-only, nothing can
// be created or deleted) and failing writes (every write and sync reports an I/O error).
// A store opens through it with use_vfs(FaultVfs::kName).
#pragma once

namespace fault_vfs {

inline constexpr const char* kName = "kite-fault";

// The faults in force; the VFS reads them at every call.
struct Faults {
    bool full = false;
    bool read_only = false;
    bool write_errors = false;
};

// Registers the VFS once (not as the default) and returns the faults it obeys.
Faults& install();

}  // namespace fault_vfs
