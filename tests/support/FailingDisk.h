#pragma once

#include <QString>

// A disk under SQLite that fails on demand, as a café's PC can: full, or unable to read a page back. While
// the object lives it is SQLite's default file layer, so every connection opened meanwhile (through the
// database layer, the way the programs open their file) reads and writes through it; SQLite meets each
// failure as it would meet the real one (SQLITE_FULL, SQLITE_IOERR_READ) and does what it does about it,
// rolling a whole transaction back included. One at a time; the connections opened through it are closed
// before it goes.
class FailingDisk final
{
public:
    FailingDisk();
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // From now on every write to a file whose path ends with `fileSuffix` fails as on a full disk, a page
    // written in place included (as on a copy-on-write file system). With `onceWritten`, only from the first
    // write to a file whose path ends with that on: the disk fills up just then.
    void Fill(const QString& fileSuffix, const QString& onceWritten = {});
    // The next `count` reads of a database or WAL file fail as a disk that cannot read.
    void FailReads(int count);
    // Nothing fails any more.
    void Mend();

    // How many writes and reads have failed so far.
    int FailedWrites() const;
    int FailedReads() const;
};
