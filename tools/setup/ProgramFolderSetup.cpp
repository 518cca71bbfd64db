#include "tools/setup/ProgramFolderSetup.h"

#include <optional>

#include "common/GbkCodec.h"
#include "common/files/CheckedSaveFile.h"
#include "common/records/UserRecord.h"
#include "common/security/PasswordHash.h"
#include "common/settings/IniFile.h"
#include "platform/database/DatabaseKey.h"
#include "platform/database/ProgramDatabase.h"
#include "platform/database/SqlCipherDatabase.h"
#include "platform/database/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

namespace {

constexpr int GeneratedPasswordLength = 12;
// About 190 bits from the alphabet below.
constexpr int GeneratedKeyLength = 32;

QString ReadResource(const QString& name, bool* ok)
{
    QFile file(QStringLiteral(":/setup/") + name);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? QString::fromUtf8(file.readAll()) : QString();
}

// Letters and digits from the system's random source. No look-alikes (0/O, 1/l/I), as a password is read
// off a terminal and typed in.
QString RandomText(int length)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(alphabet.at(QRandomGenerator::system()->bounded(static_cast<int>(alphabet.size()))));
    return text;
}

SetupResult Failure(const QString& message)
{
    SetupResult result;
    result.message = message;
    return result;
}

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Makes sure db.ini holds the key the new database gets, and gives that key: the one CAFE_DB_KEY names, else
// the one db.ini holds, else a new random one. The programs read db.ini when the variable is not set, so the
// key is taken back from the file: what they will read is what the database is enciphered with.
bool EnsureKeySetting(const QString& folder, QString* keyUsed, QString* error)
{
    const QString file = DatabaseKey::SettingsFile(folder);
    const QString section = QLatin1String(DatabaseKey::Section);
    const QString key = QLatin1String(DatabaseKey::Key);
    *error = QStringLiteral("cannot write the key setting %1").arg(file);
    // The key file is for its owner's eyes only, also one the café wrote itself. Made empty with that
    // mode first, it keeps it: the settings writer carries a file's permissions over to its new version.
    QFile keyFile(file);
    if (!keyFile.exists() && !keyFile.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
        return false;
    keyFile.close();
    if (!keyFile.setPermissions(OwnerOnly))
        return false;
    const QString stored = IniFile::ReadValue(file, section, key);
    const QString given = qEnvironmentVariable(DatabaseKey::EnvironmentVariable);
    if (!given.isEmpty() && !stored.isEmpty() && given != stored) {
        *error = QStringLiteral("%1 differs from the key in %2; the database must get the key the programs will "
                                "read. Unset %1 or remove the key from %2")
                     .arg(QLatin1String(DatabaseKey::EnvironmentVariable), file);
        return false;
    }
    // A key of this install's own: the built-in default would be the same in every café.
    if (stored.isEmpty() &&
        !IniFile::WriteValue(file, section, key, given.isEmpty() ? RandomText(GeneratedKeyLength) : given))
        return false;
    *keyUsed = IniFile::ReadValue(file, section, key);
    if (!given.isEmpty() && *keyUsed != given) {
        // Blanks at its ends, quotes around it or characters GBK lacks do not come back from the file.
        IniFile::WriteValue(file, section, key, QString());
        *error = QStringLiteral("the key in %1 cannot be kept in %2 as it is (blanks at its ends, quotes around it "
                                "or characters GBK cannot hold); choose another key")
                     .arg(QLatin1String(DatabaseKey::EnvironmentVariable), file);
        return false;
    }
    return !keyUsed->isEmpty();
}

// The WAL, shared-memory and journal files of a database that is gone. SQLite would take them for the new
// database's own and play them into it.
QStringList LeftoverFiles(const QString& databasePath)
{
    QStringList found;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (QFileInfo::exists(databasePath + QLatin1String(suffix)))
            found << databasePath + QLatin1String(suffix);
    }
    return found;
}

// What setup writes into a new database, found there again before it reports success.
struct SetupContent
{
    QString user;
    QString passwordHash;
    QStringList classes;
};

// Fills a new database in one transaction; on failure `error` says which step failed.
bool FillDatabase(SqlCipherDatabase& database, const SetupContent& content, QString* error)
{
    bool ok = false;
    const QString schema = ReadResource(QStringLiteral("schema.sql"), &ok);
    if (!ok) {
        *error = QStringLiteral("the built-in schema is missing");
        return false;
    }
    Transaction transaction(database);
    if (!transaction.IsOpen() || !database.ExecuteScript(schema)) {
        *error = QStringLiteral("cannot create the tables: ") + database.LastError();
        return false;
    }
    for (const QString& name : content.classes) {
        if (!database.Execute(QStringLiteral("INSERT INTO goodsclass (nam) VALUES (?)"), {name})) {
            *error = QStringLiteral("cannot store the goods classes: ") + database.LastError();
            return false;
        }
    }
    if (!database.Execute(QStringLiteral("INSERT INTO \"user\" (nam, pas, qx) VALUES (?, ?, ?)"),
                          {content.user, content.passwordHash, static_cast<int>(UserRights::BothPrograms)})) {
        *error = QStringLiteral("cannot store the staff user: ") + database.LastError();
        return false;
    }
    if (!transaction.Commit()) {
        *error = QStringLiteral("cannot save the database: ") + database.LastError();
        return false;
    }
    return true;
}

// Leaves the filled database whole in its one file, so that moving that file into place moves all of it.
// The commit only reached the WAL: every page is written back into the file now, where a full disk shows
// as a failure of setup rather than as a WAL the file cannot do without, left behind under the working name.
// Out of WAL mode, the file needs no companion file at all (the programs put it back into WAL mode).
bool SettleDatabase(SqlCipherDatabase& database, const QString& path, QString* error)
{
    const std::optional<RecordSet> checkpoint = database.Query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (!checkpoint || checkpoint->IsEmpty()) {
        *error = QStringLiteral("cannot write the new database into %1: %2").arg(path, database.LastError());
        return false;
    }
    // Columns: blocked by another connection, pages in the WAL, pages written back.
    if (checkpoint->Integer(0) != 0 || checkpoint->Integer(1) != checkpoint->Integer(2)) {
        *error = QStringLiteral("cannot write the new database into %1: %2 of its %3 pages were written back")
                     .arg(path)
                     .arg(checkpoint->Integer(2))
                     .arg(checkpoint->Integer(1));
        return false;
    }
    const std::optional<RecordSet> mode = database.Query(QStringLiteral("PRAGMA journal_mode=DELETE"));
    if (!mode || mode->IsEmpty() || mode->Text(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) {
        *error = QStringLiteral("cannot finish the new database %1: %2")
                     .arg(path, mode ? QStringLiteral("it stays in WAL mode") : database.LastError());
        return false;
    }
    return true;
}

// Opens the database where the programs will find it, as they open it (their key setting and their check of
// the tables), checks it whole and finds in it what setup wrote.
bool VerifyDatabase(const QString& folder, const SetupContent& content, QString* error)
{
    auto database =
        SqlCipherDatabase::OpenUsable(ProgramDatabasePath(folder), DatabaseKey::Read(folder), ProgramTables(), error);
    if (!database)
        return false;
    if (!database->CheckIntegrity()) {
        *error = database->LastError();
        return false;
    }
    const std::optional<RecordSet> users = database->Query(QStringLiteral("SELECT nam, pas, qx FROM \"user\""));
    const std::optional<RecordSet> classes = database->Query(QStringLiteral("SELECT nam FROM goodsclass ORDER BY ID"));
    if (!users || !classes) {
        *error = database->LastError();
        return false;
    }
    if (users->RowCount() != 1 || users->Text(0) != content.user || users->Text(1) != content.passwordHash ||
        users->Integer(2) != static_cast<int>(UserRights::BothPrograms)) {
        *error = QStringLiteral("the staff user is not stored");
        return false;
    }
    QStringList stored;
    for (RecordSet rows = *classes; !rows.AtEnd(); rows.Next())
        stored << rows.Text(0);
    if (stored != content.classes) {
        *error = QStringLiteral("the goods classes are not stored");
        return false;
    }
    return true;
}

} // namespace

SetupResult SetUpProgramFolder(const SetupRequest& request)
{
    if (request.folder.isEmpty())
        return Failure(QStringLiteral("no program folder given (--folder DIR)"));
    if (request.user.trimmed().isEmpty())
        return Failure(QStringLiteral("no user name given (--user NAME)"));
    // Names and passwords are hashed and compared as GBK: a character GBK lacks would turn into "?" and
    // make different names or passwords one.
    if (!Gbk::CanEncode(request.user))
        return Failure(QStringLiteral("the user name holds characters that GBK cannot hold (such as emoji or "
                                      "characters of other scripts); use Chinese characters, letters and digits"));
    if (!Gbk::CanEncode(request.password))
        return Failure(QStringLiteral("the password holds characters that GBK cannot hold (such as emoji or "
                                      "characters of other scripts); use Chinese characters, letters, digits "
                                      "and punctuation"));

    const QString folder = QFileInfo(request.folder).absoluteFilePath();
    const QString path = ProgramDatabasePath(folder);
    if (QFileInfo::exists(path))
        return Failure(QStringLiteral("%1 exists already; setup never overwrites a database").arg(path));
    const QStringList leftovers = LeftoverFiles(path);
    if (!leftovers.isEmpty())
        return Failure(QStringLiteral("%1 is missing, but %2 of an earlier database remain; a new database would "
                                      "take them for its own and be damaged. Move them away or delete them, "
                                      "then run setup again")
                           .arg(path, leftovers.join(QStringLiteral(" and "))));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Failure(QStringLiteral("cannot create the folder %1").arg(QFileInfo(path).absolutePath()));
    // The key file's save of a setup that died half way.
    RemoveStaleTemporariesOf({QFileInfo(path).absolutePath()});
    QString key;
    QString keyError;
    if (!EnsureKeySetting(folder, &key, &keyError))
        return Failure(keyError);

    SetupResult result;
    QString password = request.password;
    if (password.isEmpty()) {
        password = RandomText(GeneratedPasswordLength);
        result.generatedPassword = password;
    }

    bool ok = false;
    SetupContent content{request.user, PasswordHash(password), {}};
    for (const QString& line : ReadResource(QStringLiteral("goodsclasses.txt"), &ok).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            content.classes << line.trimmed();
    }
    if (!ok)
        return Failure(QStringLiteral("the built-in goods classes are missing"));

    // The database is made whole under a working name and only then moved into place, so that a run
    // that dies half way never leaves a data.db the programs would take for a real one.
    const QString working = path + QStringLiteral(".new");
    SqlCipherDatabase::RemoveFiles(working);
    QString error;
    auto database = SqlCipherDatabase::Create(working, key, &error);
    if (!database)
        return Failure(error);
    bool made = FillDatabase(*database, content, &error) && SettleDatabase(*database, working, &error);
    database.reset();
    const QStringList companions = LeftoverFiles(working);
    if (made && !companions.isEmpty()) {
        made = false;
        error = QStringLiteral("%1 remain beside the new database %2 after it was closed")
                    .arg(companions.join(QStringLiteral(" and ")), working);
    }
    if (!made) {
        SqlCipherDatabase::RemoveFiles(working);
        return Failure(error + QStringLiteral("; nothing was kept"));
    }
    // rename never replaces a file: a database made meanwhile by someone else stays as it is.
    if (!QFile::rename(working, path)) {
        SqlCipherDatabase::RemoveFiles(working);
        return Failure(QStringLiteral("cannot move the new database into place as %1").arg(path));
    }
    if (!VerifyDatabase(folder, content, &error)) {
        // The companion files were not there when setup began (it refuses to begin beside them): they are
        // the check's own, and would otherwise stop the next run.
        SqlCipherDatabase::RemoveFiles(path);
        return Failure(QStringLiteral("the new database %1 failed its check (%2); nothing was kept").arg(path, error));
    }
    result.ok = true;
    result.message = QStringLiteral("Created %1 with the staff user %2.").arg(path, request.user);
    return result;
}
