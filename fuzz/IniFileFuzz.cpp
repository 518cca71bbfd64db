// Feeds arbitrary bytes to the INI reader as a file and checks what a write must keep.
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "common/settings/IniFile.h"

namespace {

// Every write ends in an fsync; on a RAM disk that costs next to nothing.
QString FolderPattern()
{
    const QString ramDisk = QStringLiteral("/dev/shm");
    return (QDir(ramDisk).exists() ? ramDisk : QDir::tempPath()) + QStringLiteral("/IniFileFuzz-XXXXXX");
}

const QString& FilePath()
{
    static QTemporaryDir dir(FolderPattern());
    static const QString path = dir.filePath(QStringLiteral("server.ini"));
    return path;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString& path = FilePath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }

    const QString port = IniFile::ReadValue(path, QStringLiteral("custom"), QStringLiteral("prot"));
    const QString title = IniFile::ReadValue(path, QStringLiteral("qvz"), QStringLiteral("khbt"), QStringLiteral("-"));
    Check(port.size() <= IniFile::kMaxValueLength && title.size() <= IniFile::kMaxValueLength);

    // Writing one key changes that key only.
    Check(IniFile::WriteValue(path, QStringLiteral("QVZ"), QStringLiteral("KHGG"), QStringLiteral("网吧abc")));
    Check(IniFile::ReadValue(path, QStringLiteral("qvz"), QStringLiteral("khgg")) == QStringLiteral("网吧abc"));
    Check(IniFile::ReadValue(path, QStringLiteral("custom"), QStringLiteral("prot")) == port);
    Check(IniFile::ReadValue(path, QStringLiteral("qvz"), QStringLiteral("khbt"), QStringLiteral("-")) == title);
    return 0;
}
