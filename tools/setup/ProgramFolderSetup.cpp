#include "tools/setup/ProgramFolderSetup.h"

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

// Opens the database where the programs will find it, with their key, and checks it whole.
bool VerifyDatabase(const QString& path, const QString& key, QString* error)
{
    auto database = SqlCipherDatabase::Open(path, key, error);
    if (!database)
        return false;
    if (database->CheckIntegrity())
        return true;
    *error = database->LastError();
    return false;
}

// Fills a new database in one transaction; on failure `error` says which step failed.
bool FillDatabase(SqlCipherDatabase& database, const QString& user, const QString& password, QString* error)
{
    bool ok = false;
    const QString schema = ReadResource(QStringLiteral("schema.sql"), &ok);
    if (!ok) {
        *error = QStringLiteral("the built-in schema is missing");
        return false;
    }
    const QStringList classes = ReadResource(QStringLiteral("goodsclasses.txt"), &ok).split(QLatin1Char('\n'));
    if (!ok) {
        *error = QStringLiteral("the built-in goods classes are missing");
        return false;
    }
    Transaction transaction(database);
    if (!transaction.IsOpen() || !database.ExecuteScript(schema)) {
        *error = QStringLiteral("cannot create the tables: ") + database.LastError();
        return false;
    }
    for (const QString& line : classes) {
        const QString name = line.trimmed();
        if (!name.isEmpty() && !database.Execute(QStringLiteral("INSERT INTO goodsclass (nam) VALUES (?)"), {name})) {
            *error = QStringLiteral("cannot store the goods classes: ") + database.LastError();
            return false;
        }
    }
    if (!database.Execute(QStringLiteral("INSERT INTO \"user\" (nam, pas, qx) VALUES (?, ?, ?)"),
                          {user, PasswordHash(password), static_cast<int>(UserRights::BothPrograms)})) {
        *error = QStringLiteral("cannot store the staff user: ") + database.LastError();
        return false;
    }
    if (!transaction.Commit()) {
        *error = QStringLiteral("cannot save the database: ") + database.LastError();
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

    // The database is made whole under a working name and only then moved into place, so that a run
    // that dies half way never leaves a data.db the programs would take for a real one.
    const QString working = path + QStringLiteral(".new");
    SqlCipherDatabase::RemoveFiles(working);
    QString error;
    auto database = SqlCipherDatabase::Create(working, key, &error);
    if (!database)
        return Failure(error);
    const bool filled = FillDatabase(*database, request.user, password, &error);
    database.reset();
    if (!filled) {
        SqlCipherDatabase::RemoveFiles(working);
        return Failure(error);
    }
    // rename never replaces a file: a database made meanwhile by someone else stays as it is.
    if (!QFile::rename(working, path)) {
        SqlCipherDatabase::RemoveFiles(working);
        return Failure(QStringLiteral("cannot move the new database into place as %1").arg(path));
    }
    if (!VerifyDatabase(path, key, &error)) {
        // Only the file just moved into place goes: files beside it are not ours to delete.
        QFile::remove(path);
        return Failure(QStringLiteral("the new database %1 failed its check (%2); nothing was kept").arg(path, error));
    }
    result.ok = true;
    result.message = QStringLiteral("Created %1 with the staff user %2.").arg(path, request.user);
    return result;
}
