/*
 * Wraps SQLite's default file layer in a pass-through layer that can answer writes with
 * SQLITE_FULL and page reads with SQLITE_IOERR_READ. The constructor keeps the current default in
 * g_real, builds g_shim from its sizes and registers it as the new default. Open lays a ShimFile
 * and the real layer's file out in one block, and each file method forwards to the real file. Read
 * and Write consult one mutex-guarded Faults object that Fill, FailReads and Mend set and the
 * counters read. The destructor unregisters the shim and makes the real layer the default again.
 */
#include "tests/support/FailingDisk.h"

#include <mutex>
#include <string>

#include <sqlcipher/sqlite3.h>

#include <gtest/gtest.h>

namespace {

// What fails now; SQLite may call in from any thread of the test.
struct Faults
{
    // Guards every field below: SQLite's calls and the test's setters may come from different
    // threads.
    std::mutex mutex;
    std::string fullSuffix;      // empty: no file is full
    // Once this suffix is set, writes fail only after `written` turns true.
    std::string fullOnceWritten; // empty: full at once
    bool written = false;
    // Counts down to 0 as page reads fail.
    int readsToFail = 0;
    int failedWrites = 0;
    int failedReads = 0;
};

Faults& TheFaults()
{
    // Built on first use and shared by every file and every FailingDisk.
    static Faults faults;
    return faults;
}

// The layer that was the default when the FailingDisk was built; nullptr while none lives.
sqlite3_vfs* g_real = nullptr;

// Our file, followed in memory by the real layer's file of the same name.
struct ShimFile
{
    // Must stay first: SQLite hands over a pointer to the block's start, and the casts to ShimFile
    // rely on it.
    sqlite3_file base;
    // Points just past this struct, into the same block, sized by szOsFile.
    sqlite3_file* real;
    // Heap-held because SQLite hands over raw memory and runs no constructor; freed by Close or by
    // a failed Open.
    std::string* path;
    bool pages; // a database or WAL file: the files whose reads are pages
};

sqlite3_file* Real(sqlite3_file* file)
{
    return reinterpret_cast<ShimFile*>(file)->real;
}

int Close(sqlite3_file* file)
{
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // A real file without methods was never opened, so there is nothing to close.
    const int result = shim->real->pMethods ? shim->real->pMethods->xClose(shim->real) : SQLITE_OK;
    delete shim->path;
    shim->path = nullptr;
    return result;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // Only database and WAL reads fail; other files read through untouched.
    if (shim->pages) {
        Faults& faults = TheFaults();
        const std::lock_guard lock(faults.mutex);
        if (faults.readsToFail > 0) {
            --faults.readsToFail;
            ++faults.failedReads;
            return SQLITE_IOERR_READ;
        }
    }
    return shim->real->pMethods->xRead(shim->real, buffer, amount, offset);
}

bool EndsWith(const std::string& path, const std::string& suffix)
{
    // An empty suffix never matches, so an empty fullSuffix leaves every file writable;
    // "/x/db-wal" does match "-wal".
    return !suffix.empty() && path.size() >= suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    auto* shim = reinterpret_cast<ShimFile*>(file);
    {
        Faults& faults = TheFaults();
        const std::lock_guard lock(faults.mutex);
        // Marked before the check below, so with Fill("-wal", "-wal") the very first WAL write
        // already fails.
        if (EndsWith(*shim->path, faults.fullOnceWritten))
            faults.written = true;
        if (EndsWith(*shim->path, faults.fullSuffix) && (faults.fullOnceWritten.empty() || faults.written)) {
            ++faults.failedWrites;
            return SQLITE_FULL;
        }
    }
    // The real write runs outside the lock.
    return shim->real->pMethods->xWrite(shim->real, buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    return Real(file)->pMethods->xTruncate(Real(file), size);
}

int Sync(sqlite3_file* file, int flags)
{
    return Real(file)->pMethods->xSync(Real(file), flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return Real(file)->pMethods->xFileSize(Real(file), size);
}

int Lock(sqlite3_file* file, int level)
{
    return Real(file)->pMethods->xLock(Real(file), level);
}

int Unlock(sqlite3_file* file, int level)
{
    return Real(file)->pMethods->xUnlock(Real(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* reserved)
{
    return Real(file)->pMethods->xCheckReservedLock(Real(file), reserved);
}

int FileControl(sqlite3_file* file, int op, void* argument)
{
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}

int SectorSize(sqlite3_file* file)
{
    return Real(file)->pMethods->xSectorSize(Real(file));
}

int DeviceCharacteristics(sqlite3_file* file)
{
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

bool HasShm(sqlite3_file* file)
{
    // Shared memory exists only in methods of version 2 or later with a non-null xShmMap.
    return Real(file)->pMethods->iVersion >= 2 && Real(file)->pMethods->xShmMap;
}

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory)
{
    return HasShm(file) ? Real(file)->pMethods->xShmMap(Real(file), region, size, extend, memory) : SQLITE_IOERR;
}

int ShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    return HasShm(file) ? Real(file)->pMethods->xShmLock(Real(file), offset, count, flags) : SQLITE_IOERR;
}

void ShmBarrier(sqlite3_file* file)
{
    if (HasShm(file))
        Real(file)->pMethods->xShmBarrier(Real(file));
}

int ShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return HasShm(file) ? Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag) : SQLITE_OK;
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer)
{
    // Without the real layer's mapping, SQLite reads through xRead, where the faults are.
    *pointer = nullptr;
    // Mapped reads are used only when the real layer has them, from version 3 on.
    if (Real(file)->pMethods->iVersion >= 3 && Real(file)->pMethods->xFetch)
        return Real(file)->pMethods->xFetch(Real(file), offset, amount, pointer);
    return SQLITE_OK;
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer)
{
    if (Real(file)->pMethods->iVersion >= 3 && Real(file)->pMethods->xUnfetch)
        return Real(file)->pMethods->xUnfetch(Real(file), offset, pointer);
    return SQLITE_OK;
}

// Version 3, so SQLite reads the Fetch and Unfetch entries as well.
const sqlite3_io_methods ShimMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* shim = reinterpret_cast<ShimFile*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // Cleared before the real open, so that a failed open can be told by a null pointer here.
    shim->real->pMethods = nullptr;
    shim->path = new std::string(name ? name : "");
    // Database and WAL files are the ones whose reads FailReads targets.
    shim->pages = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)) != 0;
    const int result = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
    // SQLite closes a file whose open failed only when it has methods.
    shim->base.pMethods = shim->real->pMethods ? &ShimMethods : nullptr;
    // No Close will follow a failed open without methods, so the path is freed here.
    if (!shim->base.pMethods) {
        delete shim->path;
        shim->path = nullptr;
    }
    return result;
}

int Delete(sqlite3_vfs*, const char* name, int syncDirectory)
{
    return g_real->xDelete(g_real, name, syncDirectory);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return g_real->xAccess(g_real, name, flags, result);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return g_real->xFullPathname(g_real, name, size, out);
}

void* DlOpen(sqlite3_vfs*, const char* name)
{
    return g_real->xDlOpen(g_real, name);
}

void DlError(sqlite3_vfs*, int size, char* message)
{
    g_real->xDlError(g_real, size, message);
}

void (*DlSym(sqlite3_vfs*, void* library, const char* symbol))(void)
{
    return g_real->xDlSym(g_real, library, symbol);
}

void DlClose(sqlite3_vfs*, void* library)
{
    g_real->xDlClose(g_real, library);
}

int Randomness(sqlite3_vfs*, int size, char* out)
{
    return g_real->xRandomness(g_real, size, out);
}

int Sleep(sqlite3_vfs*, int microseconds)
{
    return g_real->xSleep(g_real, microseconds);
}

int CurrentTime(sqlite3_vfs*, double* now)
{
    return g_real->xCurrentTime(g_real, now);
}

int GetLastError(sqlite3_vfs*, int size, char* out)
{
    // Some layers lack xGetLastError; 0 is answered then.
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, size, out) : 0;
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return g_real->xCurrentTimeInt64(g_real, now);
}

// Registered by its address; rebuilt by each constructor.
sqlite3_vfs g_shim = {};

} // namespace

FailingDisk::FailingDisk()
{
    EXPECT_EQ(g_real, nullptr) << "one FailingDisk at a time";
    // The null name asks SQLite for its current default layer.
    g_real = sqlite3_vfs_find(nullptr);
    g_shim = {};
    // Version 2 with the real layer's time in whole milliseconds; SQLite asks for no system calls of ours.
    g_shim.iVersion = 2;
    // Room for the ShimFile followed by the real layer's own file, as Open lays them out.
    g_shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
    g_shim.mxPathname = g_real->mxPathname;
    g_shim.zName = "failing-disk";
    g_shim.xOpen = Open;
    g_shim.xDelete = Delete;
    g_shim.xAccess = Access;
    g_shim.xFullPathname = FullPathname;
    g_shim.xDlOpen = DlOpen;
    g_shim.xDlError = DlError;
    g_shim.xDlSym = DlSym;
    g_shim.xDlClose = DlClose;
    g_shim.xRandomness = Randomness;
    g_shim.xSleep = Sleep;
    g_shim.xCurrentTime = CurrentTime;
    g_shim.xGetLastError = GetLastError;
    g_shim.xCurrentTimeInt64 = CurrentTimeInt64;
    // Mend clears the faults but not the counters, which are zeroed next.
    Mend();
    {
        Faults& faults = TheFaults();
        const std::lock_guard lock(faults.mutex);
        faults.failedWrites = 0;
        faults.failedReads = 0;
    }
    // The second argument 1 makes the shim the default, so connections opened from now on use it.
    EXPECT_EQ(sqlite3_vfs_register(&g_shim, 1), SQLITE_OK);
}

FailingDisk::~FailingDisk()
{
    sqlite3_vfs_unregister(&g_shim);
    // The real layer is the default again, as it was.
    sqlite3_vfs_register(g_real, 1);
    g_real = nullptr;
}

void FailingDisk::Fill(const QString& fileSuffix, const QString& onceWritten)
{
    Faults& faults = TheFaults();
    const std::lock_guard lock(faults.mutex);
    faults.fullSuffix = fileSuffix.toStdString();
    faults.fullOnceWritten = onceWritten.toStdString();
    // A new Fill waits again for the first write to `onceWritten`.
    faults.written = false;
}

void FailingDisk::FailReads(int count)
{
    Faults& faults = TheFaults();
    const std::lock_guard lock(faults.mutex);
    // Replaces any count still pending rather than adding to it.
    faults.readsToFail = count;
}

void FailingDisk::Mend()
{
    Faults& faults = TheFaults();
    const std::lock_guard lock(faults.mutex);
    faults.fullSuffix.clear();
    faults.fullOnceWritten.clear();
    // The counters of failed writes and reads are left as they are.
    faults.readsToFail = 0;
}

int FailingDisk::FailedWrites() const
{
    Faults& faults = TheFaults();
    const std::lock_guard lock(faults.mutex);
    // Taken under the lock, since SQLite may be writing on another thread.
    return faults.failedWrites;
}

int FailingDisk::FailedReads() const
{
    Faults& faults = TheFaults();
    const std::lock_guard lock(faults.mutex);
    return faults.failedReads;
}
