#pragma once

#include <mutex>

#include <QHash>
#include <QString>

// The unsealed values of one settings file's sealed section as last read, read again whenever the file is
// not the one read: another device, inode, size, change or modification time. A file written within the
// last moments before a read is read again at each use until its time lies safely behind, so that a second
// change inside one tick of the file system's clock is never missed. Thread-safe.
class SettingsSnapshot final
{
public:
    // The unsealed text of `name` (compared without regard to case), empty when the file, section, key or
    // text is missing or the value does not unseal.
    QString Value(const QString& path, const QString& section, const QString& name);
    // Forgets what was read: the next value reads the file again.
    void Forget();

private:
    struct Stamp
    {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const QString& path);

    std::mutex m_mutex;
    bool m_valid = false;
    Stamp m_stamp;
    QHash<QString, QString> m_values; // case-folded name -> unsealed text
};
