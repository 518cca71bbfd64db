#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh program folder for one test, made the current directory while the object lives
// (the programs resolve data/, img/ and the .ini files against the current directory).
class TempProgramFolder final
{
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString& relative) const { return m_dir.filePath(relative); }
    // Writes raw bytes to a file under the folder, creating its parent folders.
    void WriteFile(const QString& relative, const QByteArray& bytes) const;
    QByteArray ReadFile(const QString& relative) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// The source tree, for tests that read committed files such as data/schema.sql.
QString SourceDir();
