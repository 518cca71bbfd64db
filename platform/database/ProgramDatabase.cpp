#include "platform/database/ProgramDatabase.h"

#include "platform/database/DatabaseKey.h"
#include "platform/database/SqlCipherDatabase.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using Reason = DatabaseRefusal::Reason;

// The smallest page SQLite writes: an enciphered database is at least one page of salt and cipher text.
constexpr qint64 SmallestPage = 512;

// A file that cannot be an enciphered database whatever the key: shorter than a page, or a database in the
// clear (another program's), which starts with SQLite's header text.
bool IsNoEncipheredDatabase(const QString& path, qint64 size)
{
    if (size < SmallestPage)
        return true;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

bool Writable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// The database layer says only what failed; what the staff can do about it depends on why. The file
// system tells the causes that lie outside the file; the layer's words tell the others.
Reason ClassifyRefusal(const QString& path, const QString& detail)
{
    const QFileInfo file(path);
    if (!file.exists() || file.size() == 0)
        return Reason::Missing;
    if (::access(QFile::encodeName(path).constData(), R_OK) != 0)
        return Reason::Unreadable;
    // The journal (WAL and shared memory) is made beside the file: the folder must take new files.
    if (!Writable(path) || !Writable(file.absolutePath()) || detail.contains(QLatin1String("readonly")))
        return Reason::ReadOnly;
    if (detail.contains(QLatin1String("tables missing")))
        return Reason::NotProgramDatabase;
    if (detail.contains(QLatin1String("quick check failed")) || detail.contains(QLatin1String("malformed")))
        return Reason::Damaged;
    if (IsNoEncipheredDatabase(path, file.size()))
        return Reason::NotProgramDatabase;
    // Every page is sealed with the key: a wrong key fails the first page's seal at the first read (as a
    // damaged first page would, which cannot be told apart from it).
    if (detail.contains(QLatin1String("not a database")))
        return Reason::WrongKey;
    return Reason::Unreadable;
}

} // namespace

QString ProgramDatabasePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("data/data.db"));
}

QStringList ProgramTables()
{
    return {QStringLiteral("computer"), QStringLiteral("call"),      QStringLiteral("ordertmp"),
            QStringLiteral("music"),    QStringLiteral("msg"),       QStringLiteral("gift"),
            QStringLiteral("gift_x"),   QStringLiteral("gift_d"),    QStringLiteral("gift_name"),
            QStringLiteral("user"),     QStringLiteral("work"),      QStringLiteral("order"),
            QStringLiteral("goods"),    QStringLiteral("goodsclass"), QStringLiteral("inlog")};
}

QString DatabaseRefusal::Message() const
{
    switch (reason) {
    case Reason::Missing:
    case Reason::NotProgramDatabase:
        return QStringLiteral("数据文件丢失!请重新安装程序!");
    case Reason::WrongKey:
        return QStringLiteral("数据文件的密钥不对,无法打开!请检查data/db.ini中的密钥!");
    case Reason::ReadOnly:
        return QStringLiteral("数据文件或data文件夹是只读的,程序无法写入!请给程序写入权限!");
    case Reason::Damaged:
        return QStringLiteral("数据文件已损坏!请用备份恢复data/data.db!");
    case Reason::Unreadable:
        break;
    }
    return QStringLiteral("数据文件无法读取!原因见程序日志!");
}

QString DatabaseRefusal::LogLine(const QString& path) const
{
    QString why;
    switch (reason) {
    case Reason::Missing:
        why = QStringLiteral("the file is missing or empty");
        break;
    case Reason::NotProgramDatabase:
        why = QStringLiteral("it is not the programs' database");
        break;
    case Reason::WrongKey:
        why = QStringLiteral("the key setting does not open it (a wrong key, or a damaged first page)");
        break;
    case Reason::ReadOnly:
        why = QStringLiteral("the file or its folder is read-only");
        break;
    case Reason::Damaged:
        why = QStringLiteral("it is damaged");
        break;
    case Reason::Unreadable:
        why = QStringLiteral("it cannot be read");
        break;
    }
    return QStringLiteral("The database %1 was refused: %2 (%3)").arg(path, why, detail);
}

std::unique_ptr<Database> OpenProgramDatabase(const QString& programFolder, QString* error)
{
    return SqlCipherDatabase::OpenUsable(
        ProgramDatabasePath(programFolder), DatabaseKey::Read(programFolder), ProgramTables(), error);
}

std::unique_ptr<Database> OpenProgramDatabase(const QString& programFolder, DatabaseRefusal& refusal)
{
    const QString path = ProgramDatabasePath(programFolder);
    // SQLite opens a write-protected file for reading without a word, and the first sale would fail.
    if (QFileInfo::exists(path) && !Writable(path)) {
        refusal = {Reason::ReadOnly, QStringLiteral("cannot write %1").arg(path)};
        return nullptr;
    }
    QString error;
    std::unique_ptr<Database> database = OpenProgramDatabase(programFolder, &error);
    if (!database)
        refusal = {ClassifyRefusal(path, error), error};
    return database;
}
