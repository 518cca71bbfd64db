#include "common/files/HeldDatabaseFiles.h"

#include <sys/stat.h>

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The files SQLite keeps beside a database, its own name first.
constexpr const char* FileSuffixes[] = {"", "-wal", "-shm", "-journal"};

// Links followed before a name counts as unresolvable (a loop).
constexpr int MostLinkHops = 32;

struct Held
{
    QMutex mutex;
    QHash<QString, int> databases; // resolved path -> how many connections hold it
};

Held& HeldFiles()
{
    // Never destroyed: a connection held by a static object may close after every other static has gone.
    static Held* const held = new Held;
    return *held;
}

// The one absolute spelling of `path`, links resolved, also for a file that does not exist (yet): its
// folder's resolved path and its own name. Empty when not even its folder exists.
QString ResolvedPath(QString path)
{
    for (int hop = 0; hop < MostLinkHops; ++hop) {
        const QFileInfo info(path);
        if (info.exists())
            return info.canonicalFilePath();
        if (info.isSymLink()) { // a link to a name that does not exist yet
            path = info.symLinkTarget();
            continue;
        }
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + info.fileName();
    }
    return {};
}

bool SameFile(const struct stat& file, const QString& other)
{
    struct stat status
    {
    };
    return ::stat(QFile::encodeName(other).constData(), &status) == 0 && status.st_dev == file.st_dev &&
           status.st_ino == file.st_ino;
}

} // namespace

void HoldDatabaseFile(const QString& databasePath)
{
    const QString resolved = ResolvedPath(databasePath);
    if (resolved.isEmpty())
        return;
    Held& held = HeldFiles();
    const QMutexLocker lock(&held.mutex);
    ++held.databases[resolved];
}

void ReleaseDatabaseFile(const QString& databasePath)
{
    const QString resolved = ResolvedPath(databasePath);
    Held& held = HeldFiles();
    const QMutexLocker lock(&held.mutex);
    const auto found = held.databases.find(resolved);
    if (found != held.databases.end() && --found.value() <= 0)
        held.databases.erase(found);
}

bool IsHeldDatabaseFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString resolved = ResolvedPath(path);
    struct stat status
    {
    };
    const bool exists = ::stat(QFile::encodeName(path).constData(), &status) == 0;
    Held& held = HeldFiles();
    const QMutexLocker lock(&held.mutex);
    for (auto database = held.databases.cbegin(); database != held.databases.cend(); ++database) {
        for (const char* suffix : FileSuffixes) {
            const QString file = database.key() + QLatin1String(suffix);
            if ((!resolved.isEmpty() && resolved == file) || (exists && SameFile(status, file)))
                return true;
        }
    }
    return false;
}

bool FolderHoldsHeldDatabase(const QString& folderPath)
{
    if (folderPath.isEmpty())
        return false;
    QString folder = QFileInfo(folderPath).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    Held& held = HeldFiles();
    const QMutexLocker lock(&held.mutex);
    for (auto database = held.databases.cbegin(); database != held.databases.cend(); ++database) {
        if (database.key().startsWith(folder))
            return true;
    }
    return false;
}

bool RefuseHeldDatabaseFile(const QString& path, const char* what)
{
    if (!IsHeldDatabaseFile(path))
        return false;
    qWarning().noquote() << what << "not opened, it is a file of the open database:" << path;
    return true;
}
