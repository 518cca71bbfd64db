#include "tests/support/DatabaseFileProbe.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

namespace {

// The file as /proc/locks names it: "major:minor:inode", the device numbers in two-digit hex.
QString LockedFileId(const QString& path)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QStringLiteral("%1:%2:%3")
        .arg(major(status.st_dev), 2, 16, QLatin1Char('0'))
        .arg(minor(status.st_dev), 2, 16, QLatin1Char('0'))
        .arg(status.st_ino);
}

} // namespace

int DatabaseLocksHeld(const QString& databasePath)
{
    QStringList files;
    for (const QString& path : {databasePath, databasePath + QStringLiteral("-shm")}) {
        const QString id = LockedFileId(path);
        if (!id.isEmpty())
            files.append(id);
    }
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read /proc/locks";
        return 0;
    }
    // "1: POSIX  ADVISORY  READ 4242 fe:00:1309 128 128"; a waiting lock's line has "->" after the number.
    const QString pid = QString::number(::getpid());
    int held = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
        if (fields.size() >= 6 && fields[1] == QLatin1String("POSIX") && fields[4] == pid && files.contains(fields[5]))
            ++held;
    }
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
