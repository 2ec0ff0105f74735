// Counts the disk syncs SQLite asks for in this process: a file's xSync, and the sync of its
// folder when a journal is deleted. Installed as the default file system layer before the
// first connection opens; the benchmark reads the count around each user action.
// Needs SQLite::SQLite3 linked, the same library the Qt driver uses.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace Bench {
namespace SyncCount {
// Puts a counting layer between SQLite and its default VFS: each file opened through it is a small
// wrapper whose method table forwards to the real file stored behind it. Syncs reach g_syncs by
// two paths, the xSync of an open file and the xDelete of the VFS, and now() reads the total. A
// file keeps the methods it was opened with, so one opened before install() is not counted. The
// total is never reset, so a caller takes the difference of two readings.
inline std::atomic<long> g_syncs{0};
inline sqlite3_vfs *g_real = nullptr;

// SQLite knows only the base part and passes its address back to each method, so base has to stay
// the first member for the cast in real() to hold.
struct File {
    sqlite3_file base;
    sqlite3_file *real; // follows this struct in the same allocation
};

inline sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }

// Every method but xSync passes straight through to the real file.
inline const sqlite3_io_methods *methods(int version)
{
    // One table for each interface version, index 0 unused. They are static because open files
    // keep pointers into them.
    static sqlite3_io_methods m[4];
    static bool made = false;
    if (!made) {
        for (int v = 1; v <= 3; ++v) {
            sqlite3_io_methods &io = m[v];
            io.iVersion = v;
            io.xClose = [](sqlite3_file *f) {
                const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
                // SQLite takes a file whose pMethods is null as not open.
                f->pMethods = nullptr;
                return rc;
            };
            io.xRead = [](sqlite3_file *f, void *b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); };
            io.xWrite = [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) {
                return real(f)->pMethods->xWrite(real(f), b, n, o);
            };
            io.xTruncate = [](sqlite3_file *f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); };
            io.xSync = [](sqlite3_file *f, int flags) {
                // Counted before the call, so a sync that fails counts too.
                ++g_syncs;
                return real(f)->pMethods->xSync(real(f), flags);
            };
            io.xFileSize = [](sqlite3_file *f, sqlite3_int64 *s) { return real(f)->pMethods->xFileSize(real(f), s); };
            io.xLock = [](sqlite3_file *f, int l) { return real(f)->pMethods->xLock(real(f), l); };
            io.xUnlock = [](sqlite3_file *f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
            io.xCheckReservedLock = [](sqlite3_file *f, int *r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
            io.xFileControl = [](sqlite3_file *f, int op, void *a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
            io.xSectorSize = [](sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); };
            io.xDeviceCharacteristics = [](sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
            // The shared memory methods exist from version 2 and the mapping methods from version
            // 3; a lower table leaves them null, and its iVersion tells SQLite not to call them.
            if (v >= 2) {
                io.xShmMap = [](sqlite3_file *f, int p, int s, int e, void volatile **o) {
                    return real(f)->pMethods->xShmMap(real(f), p, s, e, o);
                };
                io.xShmLock = [](sqlite3_file *f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); };
                io.xShmBarrier = [](sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); };
                io.xShmUnmap = [](sqlite3_file *f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); };
            }
            if (v >= 3) {
                io.xFetch = [](sqlite3_file *f, sqlite3_int64 o, int n, void **p) { return real(f)->pMethods->xFetch(real(f), o, n, p); };
                io.xUnfetch = [](sqlite3_file *f, sqlite3_int64 o, void *p) { return real(f)->pMethods->xUnfetch(real(f), o, p); };
            }
        }
        made = true;
    }
    // Clamped to the tables that exist: 0 gives table 1, and 4 gives table 3.
    return &m[version < 1 ? 1 : version > 3 ? 3 : version];
}

// Makes the counting layer the default one; true when it is in place.
inline bool install()
{
    // Static because SQLite keeps the registered pointer, not a copy.
    static sqlite3_vfs vfs;
    // A second call would find this layer as the default and make it forward to itself without
    // end.
    if (g_real)
        return true;
    sqlite3_initialize();
    g_real = sqlite3_vfs_find(nullptr);
    if (!g_real)
        return false;
    // The copy keeps the real layer's other methods; those replaced below hand g_real on, so the
    // real code sees its own structure.
    vfs = *g_real;
    vfs.zName = "nurvo-bench-syncs";
    // SQLite allocates this many bytes for each file, room for both structures: a 16-byte File and
    // a real file of 120 bytes need 136.
    vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    vfs.pAppData = nullptr;
    vfs.xOpen = [](sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *out) {
        auto *own = reinterpret_cast<File *>(f);
        own->real = reinterpret_cast<sqlite3_file *>(own + 1);
        // Zeroed so that pMethods reads as null if the real open fails before setting it.
        std::memset(own->real, 0, std::size_t(g_real->szOsFile));
        const int rc = g_real->xOpen(g_real, name, own->real, flags, out);
        // The table follows the real file's version, so SQLite is not offered methods that file
        // lacks.
        own->base.pMethods = rc == SQLITE_OK && own->real->pMethods ? methods(own->real->pMethods->iVersion) : nullptr;
        return rc;
    };
    vfs.xDelete = [](sqlite3_vfs *, const char *name, int syncDir) {
        // Only a delete that asks for its folder to be synced counts.
        if (syncDir)
            ++g_syncs;
        return g_real->xDelete(g_real, name, syncDir);
    };
    vfs.xAccess = [](sqlite3_vfs *, const char *n, int f, int *r) { return g_real->xAccess(g_real, n, f, r); };
    vfs.xFullPathname = [](sqlite3_vfs *, const char *n, int s, char *o) { return g_real->xFullPathname(g_real, n, s, o); };
    return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
}

inline long now() { return g_syncs.load(); }
}
}
