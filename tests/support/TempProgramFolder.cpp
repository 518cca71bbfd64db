/*
 * Gives each test a temporary folder as the current directory for the object's lifetime, restoring
 * the earlier directory afterwards; files are addressed relative to it.
 */
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempProgramFolder::TempProgramFolder()
    : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

TempProgramFolder::~TempProgramFolder()
{
    QDir::setCurrent(m_previous);
}

void TempProgramFolder::WriteFile(const QString& relative, const QByteArray& bytes) const
{
    const QString path = FilePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray TempProgramFolder::ReadFile(const QString& relative) const
{
    QFile file(FilePath(relative));
    // A file that cannot be opened reads as empty, just like an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString SourceDir()
{
    const QByteArray fromEnv = qgetenv("CAFE_SOURCE_DIR");
    // A set, non-empty CAFE_SOURCE_DIR wins over the build default.
    return fromEnv.isEmpty() ? QStringLiteral(CAFE_SOURCE_DIR_DEFAULT) : QString::fromLocal8Bit(fromEnv);
}
