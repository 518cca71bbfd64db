#include "tests/support/DatabaseFileProbe.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

int LocksHeldOn(const QString& path)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    // The file as /proc/locks names it: "major:minor:inode", the device numbers in two-digit hex.
    const QByteArray file = QByteArray::number(major(status.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(minor(status.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(static_cast<qulonglong>(status.st_ino));
    const QByteArray pid = QByteArray::number(::getpid());
    // The table is read in pieces while other processes take and drop locks, so that one reading may show a
    // lock twice or miss it: the locks are told apart by kind and range, and gathered over a few readings
    // (ours do not change meanwhile).
    QSet<QByteArray> held;
    for (int reading = 0; reading < 5; ++reading) {
        QFile table(QStringLiteral("/proc/locks"));
        if (!table.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read /proc/locks";
            return -1;
        }
        // "1: POSIX  ADVISORY  READ 4242 fe:00:1309 128 128"; a waiting lock's line has "->" after the number.
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() == 8 && fields[1] == "POSIX" && fields[4] == pid && fields[5] == file)
                held.insert(fields[1] + ' ' + fields[3] + ' ' + fields[6] + ' ' + fields[7]);
        }
    }
    return static_cast<int>(held.size());
}

int DatabaseLocksHeld(const QString& databasePath)
{
    int held = 0;
    for (const QString& path : {databasePath, databasePath + QStringLiteral("-shm")})
        held += std::max(0, LocksHeldOn(path));
    return held;
}

std::vector<DatabaseSpelling> DatabaseSpellings(const QString& databasePath, const QString& linkPath)
{
    if (!QFile::link(databasePath, linkPath))
        ADD_FAILURE() << "cannot link " << linkPath.toStdString();
    return {{"its own path", databasePath}, {"a link to it", linkPath}};
}

std::vector<DatabaseSpelling>
DatabaseLinks(const QString& databasePath, const QString& symbolicLink, const QString& hardLink)
{
    if (!QFile::link(databasePath, symbolicLink))
        ADD_FAILURE() << "cannot link " << symbolicLink.toStdString();
    if (::link(QFile::encodeName(databasePath).constData(), QFile::encodeName(hardLink).constData()) != 0)
        ADD_FAILURE() << "cannot make the hard link " << hardLink.toStdString();
    return {{"a symbolic link to it", symbolicLink}, {"a hard link of it", hardLink}};
}
