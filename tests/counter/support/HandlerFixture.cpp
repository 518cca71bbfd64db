/*
 * Supplies the handler tests with a recording seat link, rows seeded straight into the test
 * database, and helpers that read results back as text. RecordingSeatLink logs every frame the
 * handlers send, but reports success and an address only for connection ids in its open map. The
 * fixture's constructor fills that map with the one seat connection. The Add helpers each insert a
 * row and return the database's last insert id. Rows and Count turn query results into pipe-joined
 * strings that tests can compare.
 */
#include "tests/counter/support/HandlerFixture.h"

#include <QtEndian>

#include "platform/database/Database.h"

bool RecordingSeatLink::SendToSeat(qint32 connectionId, qint32 command, const QByteArray& body)
{
    // The frame is recorded before the connection is checked, so a send to a closed connection
    // still appears in `sent` while returning false.
    sent.push_back({connectionId, command, body});
    return open.contains(connectionId);
}

std::optional<SeatAddress> RecordingSeatLink::AddressOf(qint32 connectionId) const
{
    // An id missing from `open` yields no address, as a closed seat would.
    const auto found = open.find(connectionId);
    if (found == open.end())
        return std::nullopt;
    return found->second;
}

std::vector<qint32> RecordingSeatLink::Commands() const
{
    // Only the commands, in send order, for tests that check a sequence.
    std::vector<qint32> commands;
    for (const SentFrame& frame : sent)
        commands.push_back(frame.command);
    return commands;
}

HandlerFixture::HandlerFixture()
{
    // Registers SeatConnection as open with SeatIp and port 50123, so sends to it succeed and
    // AddressOf finds it.
    seats.open[SeatConnection] = {SeatIp, 50123};
}

void HandlerFixture::SetSetting(const SettingKey& key, const QString& value)
{
    // ASSERT_TRUE in a void helper stops only this helper on failure, not the calling test.
    ASSERT_TRUE(settings.WriteSetting(key, value));
}

qint64 HandlerFixture::AddSeat(const QString& ip, const QString& mac, const QString& name, bool online, int cid)
{
    // online is stored as 1 or 0; EXPECT lets the helper still return an id.
    EXPECT_TRUE(database->Execute(QStringLiteral("INSERT INTO computer (ip,mac,nam,online,CID) VALUES (?,?,?,?,?)"),
                                  {ip, mac, name, online ? 1 : 0, cid}));
    return database->LastInsertId();
}

qint64 HandlerFixture::AddSong(const QString& title, int seconds)
{
    EXPECT_TRUE(database->Execute(QStringLiteral("INSERT INTO music (music,url,tim) VALUES (?,?,?)"),
                                  {title, QStringLiteral("/songs/") + title + QStringLiteral(".mp3"), seconds}));
    return database->LastInsertId();
}

qint64
HandlerFixture::AddGoods(const QString& name, double price, int number, int usage, int classId, const QString& img)
{
    // px is fixed at 0 and sx at 1, the unit is always 瓶, tm is "69" plus the name ("Cola" gives
    // "69Cola"), and `usage` is stored in sxe.
    EXPECT_TRUE(database->Execute(
        QStringLiteral("INSERT INTO goods (nam,price,dw,tm,number,px,img,[class],sx,sxe) VALUES (?,?,?,?,?,0,?,?,1,?)"),
        {name, price, QStringLiteral("瓶"), QStringLiteral("69") + name, number, img, classId, usage}));
    return database->LastInsertId();
}

qint64 HandlerFixture::AddGoodsClass(const QString& name)
{
    EXPECT_TRUE(database->Execute(QStringLiteral("INSERT INTO goodsclass (nam) VALUES (?)"), {name}));
    return database->LastInsertId();
}

QStringList HandlerFixture::Rows(const QString& sql, const QVariantList& parameters)
{
    QStringList rows;
    // A failed query is reported with the database's error text and gives no rows.
    const std::optional<RecordSet> result = database->Query(sql, parameters);
    EXPECT_TRUE(result) << database->LastError().toStdString();
    if (!result)
        return rows;
    // Each row's columns become text joined by "|", so a row (3, 'Cola') gives "3|Cola".
    for (RecordSet set = *result; !set.AtEnd(); set.Next()) {
        QStringList columns;
        for (int column = 0; column < set.ColumnCount(); ++column)
            columns << set.Text(column);
        rows << columns.join(u'|');
    }
    return rows;
}

qint64 HandlerFixture::Count(const QString& table)
{
    const QStringList rows = Rows(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    // -1 marks a failed query, since COUNT(*) itself is never negative.
    return rows.isEmpty() ? -1 : rows.first().toLongLong();
}

std::vector<qint32> Int32s(const QByteArray& body)
{
    std::vector<qint32> values;
    // Only whole four-byte words are read: a 10-byte body gives two values and drops its last two
    // bytes.
    for (qsizetype at = 0; at + 4 <= body.size(); at += 4)
        values.push_back(qFromLittleEndian<qint32>(body.constData() + at));
    return values;
}

void FailInsertsInto(Database& database, const QString& table)
{
    // A real failure of the real statement: SQLite reports the trigger's error as it would a full disk's.
    ASSERT_TRUE(database.Execute(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE INSERT ON [%1] "
                                                "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                                     .arg(table)))
        << database.LastError().toStdString();
}
