#include "common/files/CheckedSaveFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "common/Clock.h"
#include "common/files/HeldDatabaseFiles.h"

namespace {

// ".~" and eight random letters and digits: short, so that a target whose name is as long as the file
// system allows still has a temporary name beside it.
constexpr char TemporaryPrefix[] = ".~";
constexpr int TemporaryLetters = 8;
constexpr char TemporaryAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

QString TemporaryName()
{
    QString name = QLatin1String(TemporaryPrefix);
    for (int i = 0; i < TemporaryLetters; ++i)
        name.append(
            QLatin1Char(TemporaryAlphabet[QRandomGenerator::global()->bounded(int(sizeof TemporaryAlphabet) - 1)]));
    return name;
}

// A rename is an entry of the folder: until the folder reaches the disk, a power cut may bring the old
// file back, or leave neither name. A file system that cannot sync folders (EINVAL) keeps no such promise.
void SyncFolder(const QString& folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = descriptor < 0 ? errno : (::fsync(descriptor) == 0 ? 0 : errno);
    if (descriptor >= 0)
        ::close(descriptor);
    if (error != 0 && error != EINVAL)
        qWarning().noquote() << QStringLiteral("cannot sync the folder %1: %2")
                                    .arg(folder, QString::fromLocal8Bit(std::strerror(error)));
}

// The names TemporaryName() makes.
bool IsTemporaryName(const QString& name)
{
    const QLatin1String prefix(TemporaryPrefix);
    if (name.size() != prefix.size() + TemporaryLetters || !name.startsWith(prefix))
        return false;
    const QLatin1String alphabet(TemporaryAlphabet);
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        if (!alphabet.contains(name.at(i)))
            return false;
    }
    return true;
}

} // namespace

CheckedSaveFile::CheckedSaveFile(const QString& path) : m_path(path) {}

CheckedSaveFile::~CheckedSaveFile()
{
    Cancel();
}

bool CheckedSaveFile::Fail(const QString& step)
{
    m_failed = true;
    m_error = QStringLiteral("%1 %2: %3").arg(step, m_path, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

bool CheckedSaveFile::RefuseDatabaseFile()
{
    m_failed = true;
    m_error = QStringLiteral("refusing to replace the open database file %1").arg(m_path);
    return false;
}

bool CheckedSaveFile::Open()
{
    if (m_descriptor >= 0 || m_path.isEmpty())
        return false;
    // Renamed over data.db (or its WAL), a file would take every committed row with it, while both programs
    // went on writing into the unlinked database. Nothing is even written beside it then.
    if (IsHeldDatabaseFile(m_path))
        return RefuseDatabaseFile();
    // A file its owner made read-only is not replaced behind that owner's back.
    if (::access(QFile::encodeName(m_path).constData(), W_OK) != 0 && errno != ENOENT)
        return Fail(QStringLiteral("cannot write"));
    const QString folder = QFileInfo(m_path).absolutePath();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temporary = folder + QLatin1Char('/') + TemporaryName();
        // 0666 less the umask: the mode any new file gets.
        const int descriptor =
            ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            m_descriptor = descriptor;
            m_temporary = temporary;
            m_failed = false;
            m_renameFailed = false;
            m_error.clear();
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    return Fail(QStringLiteral("cannot create a temporary file for"));
}

bool CheckedSaveFile::Write(const QByteArray& bytes)
{
    if (m_descriptor < 0 || m_failed)
        return false;
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_descriptor, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        // A short write is where a full disk (or the file size limit) shows; the next would fail.
        if (written == 0)
            errno = ENOSPC;
        if (written <= 0)
            return Fail(QStringLiteral("cannot write"));
        data += written;
        left -= written;
    }
    return true;
}

bool CheckedSaveFile::Commit()
{
    if (m_descriptor < 0 || m_failed) {
        Cancel();
        return false;
    }
    struct stat old = {};
    const bool replacing = ::stat(QFile::encodeName(m_path).constData(), &old) == 0;
    bool ok = true;
    if (replacing && ::fchmod(m_descriptor, old.st_mode & 07777) != 0)
        ok = Fail(QStringLiteral("cannot give the old mode to"));
    if (ok && ::fsync(m_descriptor) != 0)
        ok = Fail(QStringLiteral("cannot sync"));
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::close(descriptor) != 0 && ok)
        ok = Fail(QStringLiteral("cannot close"));
    // Asked again at the last moment: the database may have been opened under this name since Open(). A link
    // at the target counts as the file it leads to: rename() would replace only the link and leave the
    // database whole, but whoever saves under that name means the database and would be told it was saved.
    if (ok && IsHeldDatabaseFile(m_path))
        ok = RefuseDatabaseFile();
    if (ok && std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_path).constData()) != 0) {
        ok = Fail(QStringLiteral("cannot rename the new file to"));
        m_renameFailed = true;
    }
    if (!ok) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
        return false;
    }
    m_temporary.clear();
    // The new file is whole and in place; only the rename's own durability is left to the folder's sync.
    SyncFolder(QFileInfo(m_path).absolutePath());
    return true;
}

void CheckedSaveFile::Cancel()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
    }
}

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    CheckedSaveFile file(path);
    const bool saved = file.Open() && file.Write(bytes) && file.Commit();
    if (!saved && error)
        *error = file.ErrorString();
    return saved;
}

int RemoveStaleTemporaries(const QString& folder, const QDateTime& now)
{
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A link of that name is not one of ours, whatever it points to.
        if (entry.isSymLink() || !IsTemporaryName(entry.fileName()))
            continue;
        const QDateTime written = entry.lastModified();
        if (!written.isValid() || written.msecsTo(now) < StaleTemporaryAge.count() * 1000)
            continue;
        if (QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

void RemoveStaleTemporariesOf(const QStringList& folders)
{
    const QDateTime now = SystemClock().Now();
    for (const QString& folder : folders) {
        if (!folder.isEmpty())
            RemoveStaleTemporaries(folder, now);
    }
}
