/*
 * Tests where the programs get their database key and how they open data/data.db in a program
 * folder. The key comes from the data/db.ini setting, the environment variable or the default. The
 * tests also check how unusable files are refused, with a reason, a message and a log line for
 * each. ScopedKeyVariable puts the key variable under each test's control, so the machine's own
 * environment cannot change the results. Refusals that depend on permissions run unprivileged,
 * since a superuser may write anything.
 */
#include "platform/database/ProgramDatabase.h"

#include "common/settings/IniFile.h"
#include "platform/database/DatabaseKey.h"
#include "platform/database/SqlCipherDatabase.h"
#include "tests/support/RunUnprivileged.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>

namespace {

// Sets or clears the key's environment variable for one test and puts it back afterwards.
class ScopedKeyVariable final
{
public:
    // Saves whether the variable was set, and its value, before changing it, so the destructor can
    // bring back either state.
    explicit ScopedKeyVariable(const QString& value)
        : m_wasSet(qEnvironmentVariableIsSet(DatabaseKey::EnvironmentVariable))
        , m_previous(qgetenv(DatabaseKey::EnvironmentVariable))
    {
        // A null value unsets the variable; an empty but non-null value sets it to empty, which
        // the key reading treats as not set.
        if (value.isNull())
            qunsetenv(DatabaseKey::EnvironmentVariable);
        else
            qputenv(DatabaseKey::EnvironmentVariable, value.toUtf8());
    }
    ~ScopedKeyVariable()
    {
        // m_wasSet tells a variable that was set to empty apart from one that was not set, so the
        // restore keeps the difference.
        if (m_wasSet)
            qputenv(DatabaseKey::EnvironmentVariable, m_previous);
        else
            qunsetenv(DatabaseKey::EnvironmentVariable);
    }
    // Copying is deleted so that each variable is restored exactly once.
    ScopedKeyVariable(const ScopedKeyVariable&) = delete;
    ScopedKeyVariable& operator=(const ScopedKeyVariable&) = delete;

private:
    bool m_wasSet;
    QByteArray m_previous;
};

} // namespace

TEST(ProgramDatabaseTest, KeyComesFromTheSettingTheEnvironmentOrTheDefault)
{
    struct Case
    {
        QString fileKey;        // null: no data/db.ini
        QString environmentKey; // null: variable not set
        QString expected;
    };
    // The environment wins over the file when both are non-empty; for example, "from file" with
    // "从环境" in the environment gives "从环境".
    const Case cases[] = {
        {QString(), QString(), DatabaseKey::DefaultValue()},
        {QStringLiteral("网吧 key=1;[x]"), QString(), QStringLiteral("网吧 key=1;[x]")},
        {QString(""), QString(""), DatabaseKey::DefaultValue()}, // empty counts as not set
        {QStringLiteral("from file"), QStringLiteral("从环境"), QStringLiteral("从环境")},
        {QString(), QStringLiteral("from environment"), QStringLiteral("from environment")},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder as the current directory, so no db.ini from an earlier
        // case remains.
        TempProgramFolder folder;
        ScopedKeyVariable variable(c.environmentKey);
        if (!c.fileKey.isNull()) {
            QDir().mkpath(QStringLiteral("data"));
            ASSERT_TRUE(IniFile::WriteValue(DatabaseKey::SettingsFile(folder.Path()),
                                            QLatin1String(DatabaseKey::Section),
                                            QLatin1String(DatabaseKey::Key),
                                            c.fileKey));
        }
        EXPECT_EQ(DatabaseKey::Read(folder.Path()), c.expected);
        // Reading through "." must agree with the absolute path, because the folder is the current
        // directory.
        EXPECT_EQ(DatabaseKey::Read(QStringLiteral(".")), c.expected);
    }
}

TEST(ProgramDatabaseTest, OpensDataFileOfTheFolderWithTheKeySetting)
{
    TempProgramFolder folder;
    // The variable is unset so that only the setting or the default can supply the key.
    ScopedKeyVariable variable{QString()};
    QDir().mkpath(QStringLiteral("data"));
    {
        // The inner scope closes this connection before the program opens the file.
        auto made = SqlCipherDatabase::Create(QStringLiteral("data/data.db"), QStringLiteral("own key"));
        QFile schema(SourceDir() + QStringLiteral("/data/schema.sql"));
        ASSERT_TRUE(made && schema.open(QIODevice::ReadOnly));
        ASSERT_TRUE(made->ExecuteScript(QString::fromUtf8(schema.readAll())));
    }

    QString error;
    // With no db.ini the default key is tried and fails; the error must say something but must not
    // show the key.
    EXPECT_EQ(OpenProgramDatabase(QStringLiteral("."), &error), nullptr); // the default key does not fit
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(DatabaseKey::DefaultValue()));

    ASSERT_TRUE(IniFile::WriteValue(DatabaseKey::SettingsFile(QStringLiteral(".")),
                                    QLatin1String(DatabaseKey::Section),
                                    QLatin1String(DatabaseKey::Key),
                                    QStringLiteral("own key")));
    // Once the setting holds the file's key, both the relative and the absolute folder open it.
    EXPECT_NE(OpenProgramDatabase(QStringLiteral(".")), nullptr);
    EXPECT_NE(OpenProgramDatabase(folder.Path()), nullptr);
    EXPECT_EQ(ProgramDatabasePath(folder.Path()), folder.FilePath(QStringLiteral("data/data.db")));
}

// Files the programs must refuse at start-up, each left exactly as it was: nothing written to it, no journal
// left beside it.
TEST(ProgramDatabaseTest, RefusesAnUnusableDatabaseWithoutWritingToIt)
{
    // `why` is a text the error must contain; the damaged-page case gives an empty one, which adds
    // no demand on the text.
    const struct
    {
        const char* name;
        UnusableDatabase kind;
        const char* why;
    } cases[] = {{"empty file", UnusableDatabase::Empty, "tables missing"},
                 {"foreign tables", UnusableDatabase::ForeignTables, "tables missing: computer, call"},
                 {"damaged page", UnusableDatabase::DamagedPage, ""}};
    for (const auto& c : cases) {
        TempProgramFolder folder;
        ScopedKeyVariable variable{QString()};
        MakeUnusableDatabase(c.kind);
        // The bytes are taken before the open so that comparing them afterwards shows nothing was
        // written.
        const QByteArray before = folder.ReadFile(QStringLiteral("data/data.db"));
        QString error;
        EXPECT_EQ(OpenProgramDatabase(QStringLiteral("."), &error), nullptr) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.why))) << c.name << ": " << error.toStdString();
        EXPECT_EQ(folder.ReadFile(QStringLiteral("data/data.db")), before) << c.name;
        // data.db must be the only file left; a journal beside it would make the list longer.
        EXPECT_EQ(QDir(QStringLiteral("data")).entryList(QDir::Files), QStringList{QStringLiteral("data.db")})
            << c.name;
    }
}

// Each cause the staff can act on gets its own message and log line; only a file that is gone or is no
// database of the programs gets the advice to reinstall.
TEST(ProgramDatabaseTest, TellsWhyTheDatabaseWasRefused)
{
    using Reason = DatabaseRefusal::Reason;
    // Only Missing and NotProgramDatabase refusals may show this advice to reinstall.
    const QString reinstall = QStringLiteral("数据文件丢失!请重新安装程序!");
    const struct
    {
        const char* name;
        std::function<void()> make; // in the current folder, whose key setting is the default
        Reason reason;
        bool asOwnerOnly; // a refusal that the superuser, who may write anything, never meets: run as nobody
    } cases[] = {
        {"missing file", [] {}, Reason::Missing, false},
        {"empty file", [] { MakeUnusableDatabase(UnusableDatabase::Empty); }, Reason::Missing, false},
        {"foreign tables",
         [] { MakeUnusableDatabase(UnusableDatabase::ForeignTables); },
         Reason::NotProgramDatabase,
         false},
        {"database in the clear",
         [] {
             QDir().mkpath(QStringLiteral("data"));
             QFile file(QStringLiteral("data/data.db"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // The plain header text plus its terminating zero makes 16 bytes; 4080 zeros pad the
             // file to 4096. The file reads as an unencrypted SQLite file rather than an encrypted
             // one.
             file.write(QByteArray("SQLite format 3", 16) + QByteArray(4080, '\0'));
         },
         Reason::NotProgramDatabase,
         false},
        {"wrong key",
         [] {
             // The database is made under another key, which is put back before this lambda
             // returns, so the default key then fails on an existing file.
             ScopedKeyVariable other(QStringLiteral("another café's key"));
             TestDatabase database;
         },
         Reason::WrongKey,
         false},
        {"damaged page", [] { MakeUnusableDatabase(UnusableDatabase::DamagedPage); }, Reason::Damaged, false},
        {"read-only folder",
         [] {
             {
                 // The inner scope closes the database before the permissions change.
                 TestDatabase database;
             }
             // With the folder read-only, no journal can be created beside the file.
             QFile::setPermissions(QStringLiteral("data"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         },
         Reason::ReadOnly,
         true},
        {"read-only file",
         [] {
             {
                 TestDatabase database;
             }
             // A fresh file holds no journal of its own yet: the first write would need one.
             QFile::setPermissions(QStringLiteral("data/data.db"), QFileDevice::ReadOwner);
         },
         Reason::ReadOnly,
         true},
    };
    for (const auto& c : cases) {
        // The whole case sits in one lambda so it can run either here or through RunUnprivileged.
        const auto check = [&] {
            TempProgramFolder folder;
            ScopedKeyVariable variable{QString()};
            c.make();
            DatabaseRefusal refusal;
            EXPECT_EQ(OpenProgramDatabase(QStringLiteral("."), refusal), nullptr) << c.name;
            // This runs for every case, even those that changed no permissions or made no data
            // folder.
            QFile::setPermissions(QStringLiteral("data"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner); // for the folder's removal
            EXPECT_EQ(int(refusal.reason), int(c.reason)) << c.name << ": " << refusal.detail.toStdString();
            // Every reason other than these two must give a message other than the advice to
            // reinstall.
            const bool reinstalling = c.reason == Reason::Missing || c.reason == Reason::NotProgramDatabase;
            EXPECT_EQ(refusal.Message() == reinstall, reinstalling) << c.name;
            const QString line = refusal.LogLine(QStringLiteral("data/data.db"));
            EXPECT_TRUE(line.contains(QStringLiteral("data/data.db")) && line.contains(refusal.detail)) << c.name;
            // The log line names the file and the detail but must never contain the default key.
            EXPECT_FALSE(line.contains(DatabaseKey::DefaultValue())) << c.name;
        };
        if (c.asOwnerOnly) {
            SCOPED_TRACE(c.name);
            // The schema file is handed to RunUnprivileged with the check.
            RunUnprivileged(check, {SourceDir() + QStringLiteral("/data/schema.sql")});
        } else {
            check();
        }
    }
    // No two causes share a message.
    QStringList messages;
    // NotProgramDatabase is left out because it shares the advice to reinstall with Missing.
    // Unreadable is checked only here.
    for (const Reason reason :
         {Reason::Missing, Reason::WrongKey, Reason::ReadOnly, Reason::Damaged, Reason::Unreadable})
        messages << DatabaseRefusal{reason, {}}.Message();
    messages.removeDuplicates();
    // Five distinct texts after removing duplicates means no two of these reasons share a message.
    EXPECT_EQ(messages.size(), 5);
}
