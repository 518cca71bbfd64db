#pragma once

#include <chrono>

#include <QByteArray>
#include <QString>
#include <QStringList>

class QDateTime;

// A whole file saved so that a full disk or any other failure never replaces a good file with a short one.
// The bytes go to a temporary file with a short hidden name in the target's folder, unbuffered, each write
// checked; Commit() syncs and closes it, checking both, and only then renames it over the target, then syncs
// the target's folder so that the rename survives a power cut. A new file gets the mode the umask gives (as
// any new file), a replaced one keeps the old file's mode. Whatever fails, the target stays as it was and
// the temporary file goes.
// A database file this process holds open (IsHeldDatabaseFile: data.db and SQLite's files beside it, however
// the target names it) is never replaced: Open() refuses it, and Commit() asks again just before the rename,
// since the database may have been opened under that name in between.
class CheckedSaveFile final
{
public:
    explicit CheckedSaveFile(const QString& path);
    ~CheckedSaveFile(); // an uncommitted temporary file is removed
    CheckedSaveFile(const CheckedSaveFile&) = delete;
    CheckedSaveFile& operator=(const CheckedSaveFile&) = delete;

    // Creates the temporary file; false when it cannot be made or the target is a held database file.
    bool Open();
    // Where the temporary file is, for a writer that must write it by name itself (it may truncate and
    // rewrite it; the mode and the rename still come from here).
    QString TemporaryPath() const { return m_temporary; }
    // Appends every byte or fails; after a failure the save can only be cancelled.
    bool Write(const QByteArray& bytes);
    // Puts the file in place when every byte reached the disk and the target is no held database file;
    // false otherwise (target untouched).
    bool Commit();
    // Drops the temporary file; the target stays as it was.
    void Cancel();
    // After a failed Commit(): every byte was on disk, only the rename over the target failed.
    bool RenameFailed() const { return m_renameFailed; }
    // Why the last step failed, for a log or a message.
    QString ErrorString() const { return m_error; }

private:
    bool Fail(const QString& step);
    bool RefuseDatabaseFile();

    QString m_path;
    QString m_temporary;
    int m_descriptor = -1;
    bool m_failed = false;
    bool m_renameFailed = false;
    QString m_error;
};

// Saves `bytes` as the whole file `path` through a CheckedSaveFile; false (the old file whole) on failure.
bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// How old a temporary file must be to count as left by a program that died while saving: every save writes
// its temporary file whole and renames it within seconds, and each write renews its time of change, so one
// untouched this long has no live writer, also when another program (the counter and the back office share
// their folder) is saving beside it. Only its age can tell: the writer may be any program of the folder.
inline constexpr std::chrono::seconds StaleTemporaryAge{10 * 60};

// Removes from `folder` (not its sub-folders) the temporary files (".~" and eight letters or digits) changed
// last StaleTemporaryAge or more before `now`; links and other names stay. Returns how many went.
int RemoveStaleTemporaries(const QString& folder, const QDateTime& now);

// The same for each of `folders` at the time of the system's clock: what a program does at its start for
// the folders it saves files in. An empty or missing folder is left alone.
void RemoveStaleTemporariesOf(const QStringList& folders);
