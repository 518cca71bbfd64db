/*
 * Runs the setup program as a child process and checks what it leaves in a program folder. A good
 * run leaves an encrypted database holding one staff user and some goods classes, plus a key file
 * that only the owner can read. Bad arguments, an existing or orphaned database, text that GBK
 * cannot hold and a bad key given through the environment must all be refused clearly. RunSetup
 * starts the binary with the given arguments and environment and collects its exit code and both
 * output streams, and FileMode reads a file's permission bits. The last test instead calls
 * SetUpProgramFolder in this process under FailingDisk so that chosen writes fail, then runs the
 * binary again to show that setup recovers.
 */
#include "common/security/PasswordHash.h"
#include "common/settings/IniFile.h"
#include "platform/database/DatabaseKey.h"
#include "platform/database/ProgramDatabase.h"
#include "platform/database/SqlCipherDatabase.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/setup/ProgramFolderSetup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

// Result of one setup run; the tests read its fields after the process has ended.
struct SetupRun
{
    // Stays -1 when the run timed out or ended abnormally, a value no successful run reports.
    int exitCode = -1;
    QString output;
    QString errors;
};

SetupRun RunSetup(const QStringList& arguments,
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // SETUP_PROGRAM is a macro naming the path of the setup binary.
    process.start(QStringLiteral(SETUP_PROGRAM), arguments);
    // Waits up to 30 seconds; on timeout returns a default SetupRun with exitCode -1 and empty
    // output and errors.
    if (!process.waitForFinished(30000))
        return {};
    // A crash is reported as -1 instead of whatever exit code QProcess holds for it.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Returns the permission bits, e.g. 0600 for owner read and write, or -1 when stat fails, so a
// missing file never matches 0600.
int FileMode(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    // Masks off the file type, keeping the nine read, write and execute bits.
    return int(status.st_mode & 0777);
}

} // namespace

TEST(SetupProgramTest, CreatesTheDatabaseWithClassesAndOneStaffUser)
{
    TempProgramFolder folder;
    const QString programFolder = folder.FilePath(QStringLiteral("cafe"));
    // No --password is given, so setup must make one up and print it.
    const SetupRun run = RunSetup({"--folder", programFolder, "--user", QStringLiteral("管理员")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    // The generated password is printed once; the database holds only its hash.
    const QRegularExpressionMatch printed =
        QRegularExpression(QStringLiteral("Password of 管理员: (\\S+)")).match(run.output);
    ASSERT_TRUE(printed.hasMatch()) << run.output.toStdString();
    const QString password = printed.captured(1);
    // A generated password must be at least 12 characters long.
    EXPECT_GE(password.size(), 12);

    // Each new install has a random key of its own, never the built-in default.
    const QString key = IniFile::ReadValue(
        DatabaseKey::SettingsFile(programFolder), QLatin1String(DatabaseKey::Section), QLatin1String(DatabaseKey::Key));
    // The key written to db.ini is at least 32 characters long and differs from the default.
    EXPECT_GE(key.size(), 32);
    EXPECT_NE(key, DatabaseKey::DefaultValue());
    const QString otherFolder = folder.FilePath(QStringLiteral("other"));
    // A second install in another folder must get a different key, which shows each key is
    // generated per install.
    ASSERT_EQ(RunSetup({"--folder", otherFolder, "--user", "cashier"}).exitCode, 0);
    EXPECT_NE(DatabaseKey::Read(otherFolder), key);
    // The default key must not open the new database, so the file really is encrypted under the
    // new key.
    EXPECT_EQ(SqlCipherDatabase::Open(ProgramDatabasePath(programFolder), DatabaseKey::DefaultValue()), nullptr);
    // The database and its key are for the owner's eyes only.
    EXPECT_EQ(FileMode(ProgramDatabasePath(programFolder)), 0600);
    EXPECT_EQ(FileMode(DatabaseKey::SettingsFile(programFolder)), 0600);
    QString error;
    // OpenProgramDatabase finds the key in the folder's db.ini by itself.
    auto database = OpenProgramDatabase(programFolder, &error);
    ASSERT_TRUE(database) << error.toStdString();
    // The table name is quoted because user is an SQL keyword.
    auto users = database->Query(QStringLiteral("SELECT nam, pas, qx FROM \"user\""));
    ASSERT_TRUE(users);
    ASSERT_EQ(users->RowCount(), 1);
    EXPECT_EQ(users->Text(QStringLiteral("nam")), QStringLiteral("管理员"));
    // Only the hash of the printed password is stored, never the password itself.
    EXPECT_EQ(users->Text(QStringLiteral("pas")), PasswordHash(password));
    EXPECT_EQ(users->Integer(QStringLiteral("qx")), 1);
    auto classes = database->Query(QStringLiteral("SELECT nam FROM goodsclass"));
    ASSERT_TRUE(classes);
    EXPECT_GT(classes->RowCount(), 0);
    // The first class row has a non-empty name.
    EXPECT_FALSE(classes->Text(0).isEmpty());
    auto goods = database->Query(QStringLiteral("SELECT count(*) FROM goods"));
    ASSERT_TRUE(goods);
    // Setup creates classes but no goods.
    EXPECT_EQ(goods->Integer(0), 0);
}

TEST(SetupProgramTest, StoresTheGivenPasswordAndKeepsAnExistingKeySetting)
{
    TempProgramFolder folder;
    // This relative path assumes the working directory is the temporary folder, so the key file's
    // directory exists before WriteValue.
    QDir().mkpath(QStringLiteral("data"));
    ASSERT_TRUE(IniFile::WriteValue(DatabaseKey::SettingsFile(folder.Path()),
                                    QLatin1String(DatabaseKey::Section),
                                    QLatin1String(DatabaseKey::Key),
                                    QStringLiteral("本店的密钥")));
    // The given password holds a space, a quote and a percent sign, and it must come through as
    // plain text.
    const SetupRun run =
        RunSetup({"--folder", folder.Path(), "--user", "cashier", "--password", QStringLiteral("密码 1'%")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // A password given on the command line is never echoed back.
    EXPECT_FALSE(run.output.contains(QStringLiteral("密码 1'%")));
    // A key file the café wrote itself, readable by all, is closed to others too.
    EXPECT_EQ(FileMode(DatabaseKey::SettingsFile(folder.Path())), 0600);

    auto database = OpenProgramDatabase(folder.Path());
    ASSERT_TRUE(database);
    auto users = database->Query(QStringLiteral("SELECT pas FROM \"user\" WHERE nam = ?"), {QStringLiteral("cashier")});
    ASSERT_TRUE(users && !users->IsEmpty());
    EXPECT_EQ(users->Text(0), PasswordHash(QStringLiteral("密码 1'%")));
}

TEST(SetupProgramTest, ALeftoverOfAnInterruptedRunIsReplacedAndNothingHalfMadeIsLeft)
{
    TempProgramFolder folder;
    // A stale data.db.new from a killed run must neither block setup nor survive it.
    folder.WriteFile(QStringLiteral("data/data.db.new"), QByteArray("half made"));
    const SetupRun run = RunSetup({"--folder", folder.Path(), "--user", "first", "--password", "one"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.FilePath(QStringLiteral("data/data.db.new"))));
    // Its WAL must be gone as well, so no part of an earlier attempt remains next to the new
    // database.
    EXPECT_FALSE(QFileInfo::exists(folder.FilePath(QStringLiteral("data/data.db.new-wal"))));
    auto database = OpenProgramDatabase(folder.Path());
    ASSERT_TRUE(database);
    auto users = database->Query(QStringLiteral("SELECT nam FROM \"user\""));
    ASSERT_TRUE(users && users->RowCount() == 1);
}

TEST(SetupProgramTest, RefusesAnExistingDatabase)
{
    TempProgramFolder folder;
    ASSERT_EQ(RunSetup({"--folder", folder.Path(), "--user", "first", "--password", "one"}).exitCode, 0);
    // A snapshot of the bytes, so that any write by the second run would show.
    const QByteArray before = folder.ReadFile(QStringLiteral("data/data.db"));

    const SetupRun again = RunSetup({"--folder", folder.Path(), "--user", "second", "--password", "two"});
    EXPECT_NE(again.exitCode, 0);
    EXPECT_TRUE(again.errors.contains(QStringLiteral("exists"))) << again.errors.toStdString();
    // Byte-identical contents prove the refused run never touched the file.
    EXPECT_EQ(folder.ReadFile(QStringLiteral("data/data.db")), before);
    auto database = OpenProgramDatabase(folder.Path());
    ASSERT_TRUE(database);
    auto users = database->Query(QStringLiteral("SELECT nam FROM \"user\""));
    ASSERT_TRUE(users && users->RowCount() == 1);
    EXPECT_EQ(users->Text(0), QStringLiteral("first"));
}

TEST(SetupProgramTest, FailsClearlyOnBadArguments)
{
    TempProgramFolder folder;
    // Cases: no user, no folder, an empty password, a stray extra argument, and a folder under a
    // plain file that cannot be created.
    const QStringList cases[] = {
        {"--folder", folder.Path()},
        {"--user", "admin"},
        {"--folder", folder.Path(), "--user", "admin", "--password", ""},
        {"--folder", folder.Path(), "--user", "admin", "extra"},
        {"--folder", folder.FilePath(QStringLiteral("file")) + QStringLiteral("/sub"), "--user", "admin"},
    };
    // Written after the list is built but before the runs, so the last case's parent path is a
    // regular file.
    folder.WriteFile(QStringLiteral("file"), "not a folder");
    for (const QStringList& arguments : cases) {
        const SetupRun run = RunSetup(arguments);
        EXPECT_NE(run.exitCode, 0) << arguments.join(' ').toStdString();
        EXPECT_FALSE(run.errors.trimmed().isEmpty()) << arguments.join(' ').toStdString();
    }
    // No failed run may leave a database behind.
    EXPECT_FALSE(QFileInfo::exists(folder.FilePath(QStringLiteral("data/data.db"))));
}

TEST(SetupProgramTest, RefusesTheLeftoversOfADatabaseThatIsGone)
{
    // A counter that died with writes still in its WAL, whose data.db was then deleted by hand.
    TempProgramFolder folder;
    ASSERT_EQ(RunSetup({"--folder", folder.Path(), "--user", "first", "--password", "one"}).exitCode, 0);
    const QString path = ProgramDatabasePath(folder.Path());
    {
        // Opens the database directly with the stored key so that the test can write to it.
        auto database = SqlCipherDatabase::Open(path, DatabaseKey::Read(folder.Path()));
        ASSERT_TRUE(database);
        // Turns off automatic checkpoints, so the 50 inserts stay in the WAL and never reach
        // data.db.
        ASSERT_TRUE(database->Execute(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(database->Execute(QStringLiteral("INSERT INTO goodsclass (nam) VALUES (?)"), {i}));
        // Copies the WAL and its index aside while the connection is open, since closing the last
        // connection checkpoints them and deletes them.
        for (const char* suffix : {"-wal", "-shm"})
            ASSERT_TRUE(QFile::copy(path + QLatin1String(suffix), path + QLatin1String(suffix) + ".kept"));
    }
    // Removes the database together with its side files.
    SqlCipherDatabase::RemoveFiles(path);
    // Puts the WAL and index back, leaving only the leftovers of a database that no longer exists.
    for (const char* suffix : {"-wal", "-shm"})
        ASSERT_TRUE(QFile::rename(path + QLatin1String(suffix) + ".kept", path + QLatin1String(suffix)));
    const QByteArray wal = folder.ReadFile(QStringLiteral("data/data.db-wal"));
    // The restored WAL still holds the uncommitted-to-file writes.
    ASSERT_FALSE(wal.isEmpty());

    const SetupRun run = RunSetup({"--folder", folder.Path(), "--user", "second", "--password", "two"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(run.output.contains(QStringLiteral("Created"))) << run.output.toStdString();
    // The error names both leftover files so that whoever sees it knows what to deal with.
    EXPECT_TRUE(run.errors.contains(path + QStringLiteral("-wal"))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(path + QStringLiteral("-shm"))) << run.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    // The WAL is left untouched, so the writes it holds are not lost.
    EXPECT_EQ(folder.ReadFile(QStringLiteral("data/data.db-wal")), wal);
}

TEST(SetupProgramTest, RefusesNamesAndPasswordsThatGbkCannotHold)
{
    // Each would be stored as "?" in place of the character and pass for another name or password.
    TempProgramFolder folder;
    // Each case has a user name or password containing a character the test expects GBK to lack.
    const QStringList cases[] = {
        {"--user", QStringLiteral("管理员😀"), "--password", "one"},
        {"--user", "admin", "--password", QStringLiteral("密码😀")},
        {"--user", "admin", "--password", QStringLiteral("비밀")},
    };
    for (const QStringList& arguments : cases) {
        const SetupRun run = RunSetup(QStringList{"--folder", folder.Path()} + arguments);
        EXPECT_NE(run.exitCode, 0) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("GBK"))) << run.errors.toStdString();
    }
    // No refused run may create the database.
    EXPECT_FALSE(QFileInfo::exists(ProgramDatabasePath(folder.Path())));
}

// A key given through the environment is the key the next start finds in db.ini, without the variable.
TEST(SetupProgramTest, TheKeyFromTheEnvironmentIsTheKeyWrittenAndUsed)
{
    // Each case runs in a fresh folder; ok says whether setup must accept the key given in the
    // environment.
    const struct
    {
        const char* name;
        QString storedKey; // null: no db.ini
        QString givenKey;
        bool ok;
    } cases[] = {
        {"new key file", QString(), QStringLiteral("本店 key=1;[x]"), true},
        {"the same key stored", QStringLiteral("本店的密钥"), QStringLiteral("本店的密钥"), true},
        {"another key stored", QStringLiteral("本店的密钥"), QStringLiteral("别的密钥"), false},
        {"blanks at the ends", QString(), QStringLiteral(" key "), false},
        {"a character GBK lacks", QString(), QStringLiteral("key😀"), false},
    };
    for (const auto& c : cases) {
        TempProgramFolder folder;
        if (!c.storedKey.isNull()) {
            QDir().mkpath(QStringLiteral("data"));
            ASSERT_TRUE(IniFile::WriteValue(DatabaseKey::SettingsFile(folder.Path()),
                                            QLatin1String(DatabaseKey::Section),
                                            QLatin1String(DatabaseKey::Key),
                                            c.storedKey));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The key is put only into the child's environment.
        environment.insert(QLatin1String(DatabaseKey::EnvironmentVariable), c.givenKey);
        const SetupRun run =
            RunSetup({"--folder", folder.Path(), "--user", "cashier", "--password", "one"}, environment);
        // The test process never has the variable, so the open at the end can find the key only in
        // db.ini.
        ASSERT_FALSE(qEnvironmentVariableIsSet(DatabaseKey::EnvironmentVariable));
        const QString written = IniFile::ReadValue(DatabaseKey::SettingsFile(folder.Path()),
                                                   QLatin1String(DatabaseKey::Section),
                                                   QLatin1String(DatabaseKey::Key));
        if (!c.ok) {
            EXPECT_NE(run.exitCode, 0) << c.name;
            EXPECT_TRUE(run.errors.contains(QLatin1String(DatabaseKey::EnvironmentVariable)))
                << c.name << ": " << run.errors.toStdString();
            EXPECT_FALSE(QFileInfo::exists(ProgramDatabasePath(folder.Path()))) << c.name;
            // On refusal db.ini stays as it was: absent when there was none, otherwise holding the
            // stored key unchanged.
            EXPECT_EQ(written, c.storedKey.isNull() ? QString() : c.storedKey) << c.name;
            continue;
        }
        ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.errors.toStdString();
        // The written key must equal the given one exactly, including characters such as = ; [ ]
        // that ini syntax uses.
        EXPECT_EQ(written, c.givenKey) << c.name;
        QString error;
        EXPECT_NE(OpenProgramDatabase(folder.Path(), &error), nullptr) << c.name << ": " << error.toStdString();
    }
}

// The disk fills up at the last writes, which SQLite makes when the new database is done: the commit took the
// last room. Setup (here in this process, over the failing disk) says so and leaves nothing behind that would
// stop its next run, which then makes a database the programs open.
TEST(SetupProgramTest, AFullDiskAtTheLastWritesLeavesNothingAndIsSaid)
{
    const struct
    {
        const char* name;
        // The file whose writes FailingDisk makes fail.
        const char* fullFile;
        const char* onceWritten;
    } cases[] = {
        {"the pages written back from the WAL", "data/data.db.new", "data/data.db.new-wal"},
        {"the file's first open in place", "data/data.db-journal", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        // Declared outside the block so the result outlives the FailingDisk.
        SetupResult result;
        {
            // The FailingDisk is scoped to this block, so the checks and the rerun below see a
            // normal disk.
            FailingDisk disk;
            disk.Fill(QString::fromLatin1(c.fullFile), QString::fromLatin1(c.onceWritten));
            result = SetUpProgramFolder({folder.Path(), QStringLiteral("管理员"), QStringLiteral("one")});
            // Makes sure the fault was actually hit, rather than setup passing around it.
            EXPECT_GT(disk.FailedWrites(), 0);
        }
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.message.contains(QStringLiteral("Created"))) << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(QStringLiteral("full"))) << result.message.toStdString();
        // Only db.ini may remain in data: no working file, WAL, journal or half-written database.
        EXPECT_EQ(QDir(folder.FilePath(QStringLiteral("data"))).entryList(QDir::Files).join(' ').toStdString(),
                  "db.ini");

        // The rerun must succeed with the same arguments, showing nothing left behind blocks it.
        const SetupRun again =
            RunSetup({"--folder", folder.Path(), "--user", QStringLiteral("管理员"), "--password", "one"});
        ASSERT_EQ(again.exitCode, 0) << again.errors.toStdString();
        auto database = OpenProgramDatabase(folder.Path());
        ASSERT_TRUE(database);
        auto users = database->Query(QStringLiteral("SELECT nam FROM \"user\""));
        ASSERT_TRUE(users && users->RowCount() == 1);
    }
}
