#pragma once

#include <QByteArray>
#include <QString>

// A whole file saved so that a full disk or any other failure never replaces a good file with a short one.
// The bytes go to a temporary file with a short hidden name in the target's folder, unbuffered, each write
// checked; Commit() syncs and closes it, checking both, and only then renames it over the target. A new
// file gets the mode the umask gives (as any new file), a replaced one keeps the old file's mode. Whatever
// fails, the target stays as it was and the temporary file goes.
class CheckedSaveFile final
{
public:
    explicit CheckedSaveFile(const QString& path);
    ~CheckedSaveFile(); // an uncommitted temporary file is removed
    CheckedSaveFile(const CheckedSaveFile&) = delete;
    CheckedSaveFile& operator=(const CheckedSaveFile&) = delete;

    // Creates the temporary file; false when it cannot be made.
    bool Open();
    // Where the temporary file is, for a writer that must write it by name itself (it may truncate and
    // rewrite it; the mode and the rename still come from here).
    QString TemporaryPath() const { return m_temporary; }
    // Appends every byte or fails; after a failure the save can only be cancelled.
    bool Write(const QByteArray& bytes);
    // Puts the file in place when every byte reached the disk; false otherwise (target untouched).
    bool Commit();
    // Drops the temporary file; the target stays as it was.
    void Cancel();
    // After a failed Commit(): every byte was on disk, only the rename over the target failed.
    bool RenameFailed() const { return m_renameFailed; }
    // Why the last step failed, for a log or a message.
    QString ErrorString() const { return m_error; }

private:
    bool Fail(const QString& step);

    QString m_path;
    QString m_temporary;
    int m_descriptor = -1;
    bool m_failed = false;
    bool m_renameFailed = false;
    QString m_error;
};

// Saves `bytes` as the whole file `path` through a CheckedSaveFile; false (the old file whole) on failure.
bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
