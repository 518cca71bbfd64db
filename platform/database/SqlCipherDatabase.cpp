#include "platform/database/SqlCipherDatabase.h"

#include "platform/database/StoredTime.h"

#include "common/files/HeldDatabaseFiles.h"

#include <limits>

#include <sqlcipher/sqlite3.h>

#include <QFile>

namespace {

// How long a statement waits for the other program's write lock before it fails.
constexpr int BusyTimeoutMs = 5000;

bool OnlySeparatorsLeft(const char* tail)
{
    for (; tail && *tail; ++tail) {
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n')
            return false;
    }
    return true;
}

QVariant ColumnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(statement, column)));
    }
    default:
        return {};
    }
}

} // namespace

SqlCipherDatabase::SqlCipherDatabase(sqlite3* handle) : m_handle(handle) {}

void SqlCipherDatabase::RemoveFiles(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

SqlCipherDatabase::~SqlCipherDatabase()
{
    SettleQueuedWrites();
    if (m_transactionDepth > 0 && !sqlite3_get_autocommit(m_handle))
        RunPlain("ROLLBACK");
    sqlite3_close_v2(m_handle);
    if (!m_heldPath.isEmpty())
        ReleaseDatabaseFile(m_heldPath);
}

std::unique_ptr<SqlCipherDatabase> SqlCipherDatabase::Open(const QString& path, const QString& key, QString* error)
{
    return OpenHandle(path, key, nullptr, error);
}

std::unique_ptr<SqlCipherDatabase>
SqlCipherDatabase::OpenUsable(const QString& path, const QString& key, const QStringList& tables, QString* error)
{
    return OpenHandle(path, key, &tables, error);
}

std::unique_ptr<SqlCipherDatabase> SqlCipherDatabase::Create(const QString& path, const QString& key, QString* error)
{
    // An empty file is a new database to SQLite; making it exclusively is what keeps an existing
    // database from being overwritten. It holds the café's data: its owner alone may read it, and SQLite
    // gives its WAL and shared-memory files the same mode.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (error)
            *error = QFile::exists(path) ? QStringLiteral("%1 exists already").arg(path)
                                         : QStringLiteral("cannot create %1: %2").arg(path, file.errorString());
        return nullptr;
    }
    file.close();
    auto database = OpenHandle(path, key, nullptr, error);
    if (!database)
        RemoveFiles(path);
    return database;
}

std::unique_ptr<SqlCipherDatabase>
SqlCipherDatabase::OpenHandle(const QString& path, const QString& key, const QStringList* tables, QString* error)
{
    // Read-write without create: a missing file must stay missing.
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<SqlCipherDatabase> database(new SqlCipherDatabase(handle));
    if (result != SQLITE_OK || !handle) {
        if (error)
            *error =
                QStringLiteral("cannot open %1: %2")
                    .arg(path, handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory"));
        return nullptr;
    }
    if (!database->Configure(key, tables)) {
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(path, database->m_lastError);
        return nullptr;
    }
    database->m_heldPath = path;
    HoldDatabaseFile(path);
    return database;
}

bool SqlCipherDatabase::Configure(const QString& key, const QStringList* tables)
{
    // An empty key would leave the file in the clear.
    if (key.isEmpty()) {
        Fail(QStringLiteral("the database key is empty"));
        return false;
    }
    const QByteArray keyBytes = key.toUtf8();
    if (sqlite3_key(m_handle, keyBytes.constData(), static_cast<int>(keyBytes.size())) != SQLITE_OK) {
        FailFromHandle();
        return false;
    }
    sqlite3_busy_timeout(m_handle, BusyTimeoutMs);
    // The first read is where a wrong key (or a file that is no database) shows. Only reads come before
    // the checks: switching to WAL would turn an empty file into a new database.
    if (!RunPlain("SELECT count(*) FROM sqlite_master"))
        return false;
    if (tables && (!HasTables(*tables) || !QuickCheck()))
        return false;
    return RunPlain("PRAGMA journal_mode=WAL") && RunPlain("PRAGMA synchronous=FULL");
}

bool SqlCipherDatabase::HasTables(const QStringList& tables)
{
    const std::optional<RecordSet> result = Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
    if (!result)
        return false;
    QStringList present;
    for (RecordSet rows = *result; !rows.AtEnd(); rows.Next())
        present << rows.Text(0).toLower();
    QStringList missing;
    for (const QString& table : tables) {
        if (!present.contains(table.toLower()))
            missing << table;
    }
    if (missing.isEmpty())
        return true;
    Fail(QStringLiteral("tables missing: ") + missing.join(QStringLiteral(", ")));
    return false;
}

bool SqlCipherDatabase::RunCheck(const char* pragma, const QString& name)
{
    const std::optional<RecordSet> result = Query(QString::fromLatin1(pragma));
    if (!result)
        return false;
    if (result->RowCount() == 1 && result->Text(0) == QLatin1String("ok"))
        return true;
    QStringList problems;
    for (RecordSet rows = *result; !rows.AtEnd(); rows.Next())
        problems << rows.Text(0);
    Fail(QStringLiteral("the %1 failed: ").arg(name) + problems.join(QStringLiteral("; ")));
    return false;
}

bool SqlCipherDatabase::CheckIntegrity()
{
    return RunCheck("PRAGMA integrity_check", QStringLiteral("integrity check"));
}

bool SqlCipherDatabase::QuickCheck()
{
    return RunCheck("PRAGMA quick_check", QStringLiteral("quick check"));
}

bool SqlCipherDatabase::Execute(const QString& sql, const QVariantList& parameters)
{
    sqlite3_stmt* statement = Prepare(sql, parameters);
    if (!statement)
        return false;
    int result = SQLITE_ROW;
    while (result == SQLITE_ROW)
        result = sqlite3_step(statement);
    const bool done = result == SQLITE_DONE;
    if (done)
        m_changedRows = sqlite3_changes(m_handle);
    else
        FailFromHandle();
    sqlite3_finalize(statement);
    return done;
}

std::optional<RecordSet> SqlCipherDatabase::Query(const QString& sql, const QVariantList& parameters)
{
    sqlite3_stmt* statement = Prepare(sql, parameters);
    if (!statement)
        return std::nullopt;
    const int columnCount = sqlite3_column_count(statement);
    QStringList columns;
    columns.reserve(columnCount);
    for (int column = 0; column < columnCount; ++column)
        columns.append(QString::fromUtf8(sqlite3_column_name(statement, column)));
    QList<QVariantList> rows;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columnCount);
        for (int column = 0; column < columnCount; ++column)
            row.append(ColumnValue(statement, column));
        rows.append(std::move(row));
    }
    if (result != SQLITE_DONE)
        FailFromHandle();
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE)
        return std::nullopt;
    return RecordSet(std::move(columns), std::move(rows));
}

qint64 SqlCipherDatabase::LastInsertId() const
{
    return sqlite3_last_insert_rowid(m_handle);
}

int SqlCipherDatabase::ChangedRows() const
{
    return m_changedRows;
}

bool SqlCipherDatabase::ExecuteScript(const QString& script)
{
    if (RefuseAfterSqliteEnded())
        return false;
    char* message = nullptr;
    if (sqlite3_exec(m_handle, script.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    Fail(message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errmsg(m_handle)));
    sqlite3_free(message);
    NoteWhetherSqliteEnded();
    return false;
}

bool SqlCipherDatabase::BeginTransaction()
{
    // The outer transaction takes the write lock at once (waiting up to the busy timeout), so it
    // never fails half way for want of it; inner ones are savepoints of the outer one.
    // A savepoint in a transaction that SQLite has ended would begin a transaction of its own and keep its
    // changes without the outer one.
    if (RefuseAfterSqliteEnded())
        return false;
    if (!RunPlain(m_transactionDepth == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT nested"))
        return false;
    ++m_transactionDepth;
    return true;
}

bool SqlCipherDatabase::CommitTransaction()
{
    if (m_transactionDepth <= 0)
        return false;
    if (RefuseAfterSqliteEnded()) {
        LeaveTransaction();
        return false;
    }
    LeaveTransaction();
    if (m_transactionDepth > 0)
        return RunPlain("RELEASE nested");
    if (RunPlain("COMMIT"))
        return true;
    const QString error = m_lastError;
    if (!sqlite3_get_autocommit(m_handle))
        RunPlain("ROLLBACK");
    m_lastError = error;
    return false;
}

bool SqlCipherDatabase::BeginTransactionWithoutWaiting()
{
    if (m_transactionDepth > 0)
        return BeginTransaction();
    sqlite3_busy_timeout(m_handle, 0);
    const bool begun = BeginTransaction();
    sqlite3_busy_timeout(m_handle, BusyTimeoutMs);
    return begun;
}

void SqlCipherDatabase::RollbackTransaction()
{
    if (m_transactionDepth <= 0)
        return;
    const bool ended = sqlite3_get_autocommit(m_handle);
    LeaveTransaction();
    if (ended)
        return;
    if (m_transactionDepth == 0)
        RunPlain("ROLLBACK");
    else if (RunPlain("ROLLBACK TO nested"))
        RunPlain("RELEASE nested");
}

sqlite3_stmt* SqlCipherDatabase::Prepare(const QString& sql, const QVariantList& parameters)
{
    if (RefuseAfterSqliteEnded())
        return nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_handle, text.constData(), static_cast<int>(text.size()), &statement, &tail) != SQLITE_OK) {
        FailFromHandle();
        return nullptr;
    }
    if (!statement) {
        Fail(QStringLiteral("empty statement"));
        return nullptr;
    }
    // One statement per call: a second one could only come from text that should have been a parameter.
    if (!OnlySeparatorsLeft(tail)) {
        sqlite3_finalize(statement);
        Fail(QStringLiteral("more than one statement"));
        return nullptr;
    }
    if (!Bind(statement, parameters)) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

bool SqlCipherDatabase::Bind(sqlite3_stmt* statement, const QVariantList& parameters)
{
    if (sqlite3_bind_parameter_count(statement) != parameters.size()) {
        Fail(QStringLiteral("the statement has %1 parameters, %2 given")
                 .arg(sqlite3_bind_parameter_count(statement))
                 .arg(parameters.size()));
        return false;
    }
    for (int index = 1; index <= parameters.size(); ++index) {
        const QVariant& value = parameters.at(index - 1);
        int result = SQLITE_OK;
        std::optional<QByteArray> text;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
            result = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) {
                Fail(QStringLiteral("parameter %1 is out of range").arg(index));
                return false;
            }
            result = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            result = sqlite3_bind_double(statement, index, value.toDouble());
            break;
        case QMetaType::QString:
            text = value.toString().toUtf8();
            break;
        case QMetaType::QDateTime:
            if (value.toDateTime().isValid())
                text = StoredTime::FromDateTime(value.toDateTime()).toUtf8();
            break;
        case QMetaType::QDate:
            if (value.toDate().isValid())
                text = value.toDate().toString(QLatin1String(StoredTime::DateFormat)).toUtf8();
            break;
        case QMetaType::QTime:
            if (value.toTime().isValid())
                text = value.toTime().toString(QLatin1String(StoredTime::TimeFormat)).toUtf8();
            break;
        default:
            Fail(QStringLiteral("parameter %1 has the unsupported type %2").arg(index).arg(value.typeName()));
            return false;
        }
        // Parameters left unbound are NULL. constData() of an empty array is "", never null.
        if (text)
            result = sqlite3_bind_text(
                statement, index, text->constData(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        if (result != SQLITE_OK) {
            FailFromHandle();
            return false;
        }
    }
    return true;
}

bool SqlCipherDatabase::RunPlain(const char* sql)
{
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    FailFromHandle();
    return false;
}

void SqlCipherDatabase::Fail(const QString& text)
{
    m_lastError = text;
    m_lockedByOther = false;
}

void SqlCipherDatabase::FailFromHandle()
{
    m_lastError = QString::fromUtf8(sqlite3_errmsg(m_handle));
    m_lockedByOther = (sqlite3_extended_errcode(m_handle) & 0xff) == SQLITE_BUSY;
    NoteWhetherSqliteEnded();
}

void SqlCipherDatabase::NoteWhetherSqliteEnded()
{
    // The failure that made SQLite give up our transaction, for every refusal that follows.
    if (m_endedBy.isEmpty() && m_transactionDepth > 0 && sqlite3_get_autocommit(m_handle))
        m_endedBy = m_lastError;
}

bool SqlCipherDatabase::RefuseAfterSqliteEnded()
{
    // SQLite rolls the whole transaction back by itself after some failures (a full disk, a read or write
    // error, memory running out), while the caller still holds it open. Anything run now would run outside
    // it: a write would be kept on its own although the changes before it are gone, and a read would see the
    // file without them. Only ending the transaction (its commit fails, its rollback has nothing to undo)
    // brings the connection back.
    if (m_transactionDepth == 0 || !sqlite3_get_autocommit(m_handle))
        return false;
    Fail(m_endedBy.isEmpty() ? QStringLiteral("the transaction was already rolled back")
                             : QStringLiteral("the transaction was already rolled back after: ") + m_endedBy);
    return true;
}

void SqlCipherDatabase::LeaveTransaction()
{
    if (--m_transactionDepth == 0)
        m_endedBy.clear();
}
