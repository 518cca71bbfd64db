/*
 * Checks the schema that a fresh TestDatabase gets. The tests cover the sixteen tables with their
 * columns in order, and defaults for columns an insert leaves out. They also cover unique goods
 * names and barcodes, the song links derived from ordertmp, and index use for frequent look-ups.
 * Each test makes its own program folder and database, so no rows carry over.
 */
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

namespace {

QStringList Columns(Database& database, const QString& table)
{
    QStringList names;
    auto rows = database.Query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    for (; rows && !rows->AtEnd(); rows->Next())
        names.append(rows->Text(QStringLiteral("name")));
    return names;
}

} // namespace

// The back office reads some tables by column position, so names and order both matter.
TEST(SchemaTest, HasTheSixteenTablesWithTheirColumnsInOrder)
{
    TempProgramFolder folder;
    TestDatabase db;
    // Each expected string is the column names joined by single spaces; for example, song must
    // read exactly "caid mid".
    const QList<std::pair<QString, QString>> tables = {
        {"computer", "ID nam note ip mac port online tim CID"},
        {"call", "ID ip class tim note offline read server sond"},
        {"ordertmp", "id coid caid mid sty type orid tim"},
        {"music", "ID music url tim"},
        {"song", "caid mid"},
        {"msg", "ID type class tex url tim"},
        {"gift", "ID hjz ip jx jp bc jg sl dw yl czr tim"},
        {"gift_x", "ID tim"},
        {"gift_d", "ID did jx me jlsl jpid"},
        {"gift_name", "ID nam"},
        {"user", "ID nam pas qx log"},
        {"work", "ID sbr sbje lgxb sjje sbsj xbsj jbr not cjkz"},
        {"order", "id spm type dw sl price orderid sty not czr class tm bc yuanyin tim"},
        {"goods", "ID nam price dw tm number ckkc px img class sx sxe jj"},
        {"goodsclass", "ID nam"},
        {"inlog", "ID spm tm class czr ykc zjs jhze tim"},
    };
    for (const auto& [table, columns] : tables)
        EXPECT_EQ(Columns(*db, table).join(' '), columns) << table.toStdString();

    // Views are counted with tables and SQLite's own tables are left out, so exactly 16 means
    // nothing beyond the list above exists.
    auto count = db->Query(QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite%'"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->Integer(0), 16);
}

TEST(SchemaTest, InsertsLeavingColumnsOutGetTheirDefaults)
{
    TempProgramFolder folder;
    TestDatabase db;
    // The window reaches 2 seconds past each side of the inserts, so a stored time with
    // whole-second precision still falls inside it.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    // The call insert leaves out tim and the four flags, so their defaults can be checked.
    ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO \"call\" (ip, note, \"class\") VALUES (?, ?, 2)"),
                            {QStringLiteral("10.0.0.7"), QStringLiteral("水")}));
    ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO goods (nam, price, dw, tm, jj, px, img, \"class\", sx, sxe) "
                                           "VALUES (?, 3.5, ?, ?, 2, 0, ?, 1, 0, 0)"),
                            {QStringLiteral("可乐"), QStringLiteral("瓶"), QStringLiteral("6901"), QString()}));
    ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO msg (type, \"class\", tex) VALUES (0, 0, ?)"),
                            {QStringLiteral("欢迎光临")}));
    // The computer insert leaves out nam, note and tim.
    ASSERT_TRUE(
        db->Execute(QStringLiteral("INSERT INTO computer (online, port, ip, mac, CID) VALUES (1, 5000, ?, '', 3)"),
                    {QStringLiteral("10.0.0.7")}));
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);

    auto call = db->Query(QStringLiteral("SELECT * FROM \"call\""));
    ASSERT_TRUE(call && !call->IsEmpty());
    // Each flag must come back as the 64-bit integer 0.
    for (const char* flag : {"offline", "read", "server", "sond"})
        EXPECT_EQ(call->Value(QLatin1String(flag)), QVariant(qint64(0))) << flag;
    const QDateTime stored = call->DateTime(QStringLiteral("tim"));
    // On failure the stored time is printed as text.
    EXPECT_TRUE(stored >= before && stored <= after) << call->Text(QStringLiteral("tim")).toStdString();

    auto goods = db->Query(QStringLiteral("SELECT \"number\", ckkc FROM goods"));
    ASSERT_TRUE(goods && !goods->IsEmpty());
    EXPECT_EQ(goods->Value(0), QVariant(qint64(0)));
    EXPECT_EQ(goods->Value(1), QVariant(qint64(0)));

    // A common broadcast has no time; a seat's name stays empty until its hello.
    auto msg = db->Query(QStringLiteral("SELECT tim FROM msg"));
    ASSERT_TRUE(msg && !msg->IsEmpty());
    // msg.tim gets no default and stays NULL.
    EXPECT_TRUE(msg->IsNull(0));
    auto seat = db->Query(QStringLiteral("SELECT nam, note, tim FROM computer"));
    ASSERT_TRUE(seat && !seat->IsEmpty());
    EXPECT_EQ(seat->Value(0), QVariant(QString()));
    // The seat's tim, unlike msg's, is filled in.
    EXPECT_TRUE(seat->DateTime(2).isValid());
}

TEST(SchemaTest, GoodsNameAndBarcodeAreUnique)
{
    TempProgramFolder folder;
    TestDatabase db;
    const QString insert = QStringLiteral("INSERT INTO goods (nam, tm) VALUES (?, ?)");
    ASSERT_TRUE(db->Execute(insert, {QStringLiteral("可乐"), QStringLiteral("6901")}));
    // A repeated name with a new barcode is refused.
    EXPECT_FALSE(db->Execute(insert, {QStringLiteral("可乐"), QStringLiteral("6902")}));
    // A repeated barcode with a new name is refused.
    EXPECT_FALSE(db->Execute(insert, {QStringLiteral("雪碧"), QStringLiteral("6901")}));
    // With both values new the insert passes, so the two failures above came from the uniqueness
    // rules.
    EXPECT_TRUE(db->Execute(insert, {QStringLiteral("雪碧"), QStringLiteral("6902")}));
}

// Song requests keep their song in ordertmp; the call list finds the title through `song`.
TEST(SchemaTest, SongLinksComeFromTheSongRequests)
{
    TempProgramFolder folder;
    TestDatabase db;
    // In the fresh table this music row gets ID 1, which the first ordertmp row's mid refers to.
    ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO music (music, url, tim) VALUES ('月亮', '/m/月亮.mp3', 200)")));
    ASSERT_TRUE(
        db->Execute(QStringLiteral("INSERT INTO \"call\" (ip, note, \"class\") VALUES ('10.0.0.8', '祝福', 4)")));
    const qint64 songCall = db->LastInsertId();
    ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO \"call\" (ip, note, \"class\") VALUES ('10.0.0.8', '', 3)")));
    const qint64 shopCall = db->LastInsertId();
    // The first ordertmp row (type 1, mid 1) is the song request; the second (type 2, mid 0)
    // belongs to the shop call.
    ASSERT_TRUE(db->Execute(
        QStringLiteral("INSERT INTO ordertmp (coid, caid, mid, sty, type, orid) VALUES (1, ?, 1, 0, 1, '1')"),
        {songCall}));
    ASSERT_TRUE(db->Execute(
        QStringLiteral("INSERT INTO ordertmp (coid, caid, mid, sty, type, orid) VALUES (1, ?, 0, 0, 2, '2')"),
        {shopCall}));

    auto links = db->Query(QStringLiteral("SELECT caid, mid FROM song"));
    ASSERT_TRUE(links);
    // Only one link may appear, so the shop call's ordertmp row must not reach song.
    ASSERT_EQ(links->RowCount(), 1);
    EXPECT_EQ(links->Integer(QStringLiteral("caid")), songCall);

    // The join follows song from call to music to find the requested title.
    auto title =
        db->Query(QStringLiteral("SELECT music.music FROM (song INNER JOIN \"call\" ON song.caid = \"call\".ID) "
                                 "INNER JOIN music ON song.mid = music.ID WHERE \"call\".id = ?"),
                  {songCall});
    ASSERT_TRUE(title && !title->IsEmpty());
    EXPECT_EQ(title->Text(0), QStringLiteral("月亮"));
}

// The counter's look-ups that run at every seat message or scheduler tick go through an index.
TEST(SchemaTest, HotLookUpsUseAnIndex)
{
    TempProgramFolder folder;
    TestDatabase db;
    const QStringList statements = {
        "UPDATE computer SET CID = 1, online = 1 WHERE ip = '10.0.0.1'",
        "SELECT \"call\".\"class\", \"call\".note, computer.nam, computer.note, \"call\".ip, \"call\".id FROM \"call\" "
        "LEFT JOIN computer ON \"call\".ip = computer.ip WHERE server = 0 AND sond = 0 AND \"call\".\"class\" < 5 "
        "ORDER BY \"call\".tim DESC LIMIT 1",
        "SELECT \"call\".ID FROM \"call\" LEFT JOIN computer ON \"call\".ip = computer.ip "
        "WHERE \"call\".\"read\" = 0 AND server = 0 ORDER BY \"call\".tim DESC",
        "SELECT tim FROM \"call\" WHERE \"class\" < 3 AND ip = '10.0.0.1' ORDER BY tim DESC LIMIT 1",
        "SELECT hjz, jx, jp, tim FROM gift WHERE tim >= date('now', 'localtime', '-7 days')",
        "SELECT * FROM ordertmp WHERE orid = '1'",
        "SELECT * FROM goods WHERE tm = '6901'",
    };
    for (const QString& statement : statements) {
        auto plan = db->Query(QStringLiteral("EXPLAIN QUERY PLAN ") + statement);
        // An invalid statement stops the test here, so a null plan is never read below.
        ASSERT_TRUE(plan) << db->LastError().toStdString();
        for (; !plan->AtEnd(); plan->Next()) {
            const QString step = plan->Text(QStringLiteral("detail"));
            // A SCAN detail that names no index is a full table scan and fails; SEARCH steps and
            // scans through an index pass.
            EXPECT_FALSE(step.startsWith(QStringLiteral("SCAN")) && !step.contains(QStringLiteral("INDEX")))
                << step.toStdString() << "\n  in " << statement.toStdString();
        }
    }
}
