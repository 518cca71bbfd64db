#include "common/files/CheckedSaveFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// ".~" and eight random letters and digits: short, so that a target whose name is as long as the file
// system allows still has a temporary name beside it.
QString TemporaryName()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = QStringLiteral(".~");
    for (int i = 0; i < 8; ++i)
        name.append(QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)]));
    return name;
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

bool CheckedSaveFile::Open()
{
    if (m_descriptor >= 0 || m_path.isEmpty())
        return false;
    // A file its owner made read-only is not replaced behind that owner's back.
    if (::access(QFile::encodeName(m_path).constData(), W_OK) != 0 && errno != ENOENT)
        return Fail(QStringLiteral("cannot write"));
    const QString folder = QFileInfo(m_path).absolutePath();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temporary = folder + QLatin1Char('/') + TemporaryName();
        // 0666 less the umask: the mode any new file gets.
        const int descriptor = ::open(QFile::encodeName(temporary).constData(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
