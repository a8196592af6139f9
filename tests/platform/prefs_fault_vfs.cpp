/*
 * A wrapper VFS around SQLite's default one, steered by a shared set of fault switches. install()
 * copies the default VFS, swaps in its own open, delete, access and path functions, and registers
 * the copy. x_open lays out a File in the memory SQLite supplies and opens the real file behind
 * it, so later I/O arrives through kMethods. The methods a fault concerns look at g_faults first
 * and return an SQLite error code; otherwise they forward to the real file. Because the switches
 * are read on each call, flipping one also affects files that are already open.
 */
#include "prefs_fault_vfs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>

namespace fault_vfs {

namespace {

Faults g_faults;
sqlite3_vfs* g_real = nullptr;

// Our file: the methods below, then the real VFS's file.
struct File {
    // Must stay the first member: SQLite only knows the sqlite3_file, and the methods cast that
    // pointer back to File.
    sqlite3_file base;
    sqlite3_file* real;
    int shm_regions;  // index pages the real file has mapped so far
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

int x_close(sqlite3_file* f) {
    int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    return rc;
}
int x_read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return real(f)->pMethods->xRead(real(f), buf, n, off);
}
// When several faults are on, read_only wins over write_errors, which wins over full.
int x_write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    if (g_faults.read_only) return SQLITE_READONLY;
    if (g_faults.write_errors) return SQLITE_IOERR_WRITE;
    if (g_faults.full) {
        sqlite3_int64 size = 0;
        real(f)->pMethods->xFileSize(real(f), &size);
        // Only growth fails. With a size of 8192, writing 4096 bytes at 4096 ends at 8192 and
        // passes, while the same write at 8192 would end at 12288 and gets SQLITE_FULL.
        if (off + n > size) return SQLITE_FULL;
    }
    return real(f)->pMethods->xWrite(real(f), buf, n, off);
}
int x_truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (g_faults.read_only) return SQLITE_READONLY;
    if (g_faults.write_errors) return SQLITE_IOERR_TRUNCATE;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int x_sync(sqlite3_file* f, int flags) {
    if (g_faults.write_errors) return SQLITE_IOERR_FSYNC;
    return real(f)->pMethods->xSync(real(f), flags);
}
int x_file_size(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int x_lock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int x_unlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int x_check_reserved(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int x_file_control(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int x_sector_size(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int x_device_characteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
// The log's index lives in a file of its own: a full disk cannot give it new pages,
// and a read-only folder cannot hold it at all.
int x_shm_map(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    File* file = reinterpret_cast<File*>(f);
    if (g_faults.read_only) return SQLITE_READONLY_CANTINIT;
    // Regions count from 0, so with shm_regions at 2, regions 0 and 1 still map and region 2 is
    // refused.
    if (g_faults.full && region >= file->shm_regions) return SQLITE_FULL;
    int rc = real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    // SQLite allows an OK result with a null pointer when the region does not exist and extend is
    // 0, so only a region that really came back is counted.
    if (rc == SQLITE_OK && *out && region >= file->shm_regions) file->shm_regions = region + 1;
    return rc;
}
int x_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void x_shm_barrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int x_shm_unmap(sqlite3_file* f, int del) {
    reinterpret_cast<File*>(f)->shm_regions = 0;
    return real(f)->pMethods->xShmUnmap(real(f), del);
}
int x_fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
    return real(f)->pMethods->xFetch(real(f), off, n, out);
}
int x_unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), off, p);
}

// The initialiser is positional, so the order must follow sqlite3_io_methods. Version 3 tells
// SQLite that the shared-memory and fetch entries are present; their forwarders need the real file
// to have them too.
const sqlite3_io_methods kMethods = {
    3,
    x_close,
    x_read,
    x_write,
    x_truncate,
    x_sync,
    x_file_size,
    x_lock,
    x_unlock,
    x_check_reserved,
    x_file_control,
    x_sector_size,
    x_device_characteristics,
    x_shm_map,
    x_shm_lock,
    x_shm_barrier,
    x_shm_unmap,
    x_fetch,
    x_unfetch,
};

bool exists(const char* name) {
    struct stat st {};
    return name && ::stat(name, &st) == 0;
}

int x_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
    File* file = reinterpret_cast<File*>(f);
    // The real file's bytes start right after ours, in the room install() adds to szOsFile.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->shm_regions = 0;
    // SQLite may call xClose after a failed open if pMethods is set, so it stays null until the
    // real open has succeeded.
    f->pMethods = nullptr;
    if (g_faults.read_only && (flags & SQLITE_OPEN_READWRITE)) {
        // As the unix VFS does on a read-only mount: an existing file opens read-only,
        // a new one cannot be made.
        if (!exists(name)) return SQLITE_CANTOPEN;
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = g_real->xOpen(g_real, name, file->real, flags, out_flags);
    if (rc == SQLITE_OK && file->real->pMethods) f->pMethods = &kMethods;
    return rc;
}

int x_delete(sqlite3_vfs*, const char* name, int sync) {
    if (g_faults.read_only) return SQLITE_IOERR_DELETE;
    return g_real->xDelete(g_real, name, sync);
}

int x_access(sqlite3_vfs*, const char* name, int flags, int* out) {
    int rc = g_real->xAccess(g_real, name, flags, out);
    // A read-only mount: nothing on it can be written.
    if (rc == SQLITE_OK && g_faults.read_only && flags == SQLITE_ACCESS_READWRITE) *out = 0;
    return rc;
}

int x_full_pathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}

// SQLite keeps the pointer it is given at registration, so this object needs static lifetime.
sqlite3_vfs g_vfs;

}  // namespace

Faults& install() {
    if (!g_real) {
        g_real = sqlite3_vfs_find(nullptr);
        g_vfs = *g_real;
        g_vfs.zName = kName;
        g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
        g_vfs.pAppData = nullptr;
        g_vfs.xOpen = x_open;
        g_vfs.xDelete = x_delete;
        g_vfs.xAccess = x_access;
        g_vfs.xFullPathname = x_full_pathname;
        sqlite3_vfs_register(&g_vfs, 0);
    }
    // Runs on each call, not just the first, so a fault left on by an earlier test is cleared. The
    // returned reference is to the same object each time.
    g_faults = Faults{};
    return g_faults;
}

}  // namespace fault_vfs
