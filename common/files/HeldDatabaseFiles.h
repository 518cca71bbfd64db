#pragma once

#include <QString>

// The database files this process holds open through SQLite. SQLite's locks on them belong to the process,
// and POSIX drops every one of them as soon as the process closes any descriptor of that file, whoever
// opened it: a player, a picture reader or a file dialog that reads a few bytes of data.db, data.db-wal or
// data.db-shm leaves the database unguarded against the other program of the folder, which may then
// checkpoint it and delete its WAL under us. So nothing but SQLite opens them, and nothing writes onto them.
// Thread-safe.

// Marks `databasePath` and its companion files ("-wal", "-shm", "-journal") as held; the database layer
// calls it when it opens the file and ReleaseDatabaseFile when it closes it. Counted per file: a file opened
// twice stays held until both connections close.
void HoldDatabaseFile(const QString& databasePath);
void ReleaseDatabaseFile(const QString& databasePath);

// True when `path` is a held database or one of its companion files, however it is spelled: relative, with
// "." or "..", through links (of the file or of a folder above it), or as another hard link of the same
// file. A companion that does not exist yet counts too: SQLite may make it at any time.
bool IsHeldDatabaseFile(const QString& path);

// True when the folder at `folderPath` holds a held database, in itself or in a folder below it, however the
// path is spelled: removing or renaming that folder takes the database with it.
bool FolderHoldsHeldDatabase(const QString& folderPath);

// IsHeldDatabaseFile for an opener: true when `path` is such a file, which is then logged as refused, `what`
// naming what was not opened ("Sound", "Goods picture"). The opener treats it as a file it cannot read.
bool RefuseHeldDatabaseFile(const QString& path, const char* what);
