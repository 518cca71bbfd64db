/*
 * Tests GoodsEditor against the fixture's real database and temporary folder. The tests cover the
 * order in which Add runs its checks, how Change treats the row's own name and barcode versus
 * another row's, and how picture files under img are written, replaced or left alone. Each test
 * builds an entry with Entry and passes it to Add or Change, with or without a QImage. It then
 * checks the returned outcome, the goods row through GoodsValue, and the files on disk. m_editor
 * works on the same database and folder as m_folder, so files the tests write are the ones the
 * editor sees.
 */
#include "manager/editor/GoodsEditor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "common/GbkCodec.h"
#include "manager/editor/GoodsPictureFile.h"
#include "tests/manager/support/ManagerFixture.h"
#include "tests/support/HookedDatabase.h"

namespace {

class GoodsEditorTest : public ManagerFixture
{
protected:
    // Builds an entry that passes every check: name, unit, barcode, price 3, order 0 and marked
    // for sale. Each case then breaks only the fields it is about.
    static GoodsEntry Entry(const QString& name, const QString& barcode)
    {
        GoodsEntry entry;
        entry.name = name;
        entry.unit = u"瓶"_qs;
        entry.barcode = barcode;
        entry.priceText = u"3"_qs;
        entry.orderText = u"0"_qs;
        entry.forSale = true;
        return entry;
    }

    // One flat colour, so the centre pixel of a stored file shows which picture ended up on disk.
    static QImage Picture(QColor colour)
    {
        QImage picture(150, 150, QImage::Format_RGB32);
        picture.fill(colour);
        return picture;
    }

    // Base-class members are built before this one, so m_database and m_folder already exist when
    // the editor is made.
    GoodsEditor m_editor{*m_database, m_folder.Path()};
};

TEST_F(GoodsEditorTest, ChecksComeInTheirOrder)
{
    // This row gives the duplicate-name and duplicate-barcode cases something to collide with.
    AddGoods(u"雪碧"_qs, u"2002"_qs);
    // Each case breaks the field it tests and one that is checked later. The outcome therefore
    // proves the earlier check wins: the first case clears both name and unit and must still
    // report MissingName, not MissingUnit.
    const struct
    {
        void (*change)(GoodsEntry&);
        GoodsSaveOutcome outcome;
        const char* message;
    } cases[] = {
        {[](GoodsEntry& e) { e.name.clear(), e.unit.clear(); }, GoodsSaveOutcome::MissingName, "商品标题不能为空"},
        {[](GoodsEntry& e) { e.unit.clear(), e.barcode.clear(); }, GoodsSaveOutcome::MissingUnit, "商品单位不能为空"},
        {[](GoodsEntry& e) { e.barcode.clear(), e.forSale = false; },
         GoodsSaveOutcome::MissingBarcode,
         "商品条码不能为空"},
        {[](GoodsEntry& e) { e.forSale = false, e.priceText = u"-1"_qs; },
         GoodsSaveOutcome::NoUsage,
         "商品或奖品,必须要选择一种类型哦!"},
        {[](GoodsEntry& e) { e.priceText = u"-0.01"_qs, e.purchaseText = u"-1"_qs; },
         GoodsSaveOutcome::NegativePrice,
         "商品价格不能小于0元!"},
        {[](GoodsEntry& e) { e.purchaseText = u"-1"_qs, e.name = u"雪碧"_qs; },
         GoodsSaveOutcome::NegativePurchase,
         "商品进价不能小于0元!"},
        {[](GoodsEntry& e) { e.name = u"雪碧"_qs, e.barcode = u"2002"_qs; },
         GoodsSaveOutcome::DuplicateName,
         "已经有此商品存在!请勿重复添加!"},
        {[](GoodsEntry& e) { e.barcode = u"2002"_qs; },
         GoodsSaveOutcome::DuplicateBarcode,
         "已经有此条码存在!请勿重复添加!"},
        {[](GoodsEntry& e) { e.orderText.clear(); }, GoodsSaveOutcome::Failed, ""},
        {[](GoodsEntry& e) { e.orderText = u"1x"_qs; }, GoodsSaveOutcome::Failed, ""},
    };
    // Every case starts from a fresh valid entry, so only its own changes count.
    for (const auto& [change, outcome, message] : cases) {
        GoodsEntry entry = Entry(u"可乐"_qs, u"1001"_qs);
        change(entry);
        // With no picture, only the row side of saving is exercised.
        const GoodsSaveResult result = m_editor.Add(entry, nullptr);
        EXPECT_EQ(result.outcome, outcome) << message;
        // The false flag selects the adding wording. Failed has no message here; its text comes
        // from GoodsSaveResultText instead.
        EXPECT_EQ(GoodsSaveMessage(result.outcome, false).toStdString(), message);
    }
    EXPECT_EQ(GoodsSaveResultText(GoodsSaveOutcome::Failed, false).toStdString(), "添加失败!");
    // No case may insert a row, including the empty and non-numeric order texts: only 雪碧 remains.
    const auto rows = m_database->Query(u"SELECT Count(*) FROM goods"_qs);
    EXPECT_EQ(rows->Integer(0), 1);
}

TEST_F(GoodsEditorTest, EditKeepsItsOwnNameButNotAnothers)
{
    const int cola = AddGoods(u"可乐"_qs, u"1001"_qs, u"img='0123456789ABCDEF'"_qs);
    AddGoods(u"雪碧"_qs, u"2002"_qs);
    GoodsEntry entry = Entry(u"可乐"_qs, u"1001"_qs);
    entry.priceText = u"4.5"_qs;
    // The row's own name and barcode do not count as taken. With no picture given, img stays the
    // name passed in.
    EXPECT_EQ(m_editor.Change(cola, u"0123456789ABCDEF"_qs, entry, nullptr).outcome, GoodsSaveOutcome::Saved);
    EXPECT_EQ(GoodsValue(cola, u"price"_qs), u"4.5"_qs);
    EXPECT_EQ(GoodsValue(cola, u"img"_qs), u"0123456789ABCDEF"_qs);
    entry.name = u"雪碧"_qs;
    // 雪碧 belongs to another row, so this is refused, and the true flag gives the editing wording.
    const GoodsSaveOutcome taken = m_editor.Change(cola, {}, entry, nullptr).outcome;
    EXPECT_EQ(GoodsSaveMessage(taken, true).toStdString(), "已经有此商品存在!请勿重复设置!");
    // The name is free again, but barcode 2002 belongs to 雪碧.
    entry = Entry(u"可乐"_qs, u"2002"_qs);
    EXPECT_EQ(GoodsSaveMessage(m_editor.Change(cola, {}, entry, nullptr).outcome, true).toStdString(),
              "已经有此条码存在!请勿重复设置!");
}

TEST_F(GoodsEditorTest, ANewPictureAfterARenameReplacesTheOldFile)
{
    GoodsEntry entry = Entry(u"可乐"_qs, u"1001"_qs);
    const QImage red = Picture(Qt::red);
    // ASSERT, since every later step needs the inserted row.
    ASSERT_EQ(m_editor.Add(entry, &red).outcome, GoodsSaveOutcome::Saved);
    const int cola = m_database->Query(u"SELECT ID FROM goods"_qs)->Integer(0);
    const QString oldName = GoodsValue(cola, u"img"_qs);
    // Pins the picture name stored for 可乐, so any change in how names are made shows up here.
    EXPECT_EQ(oldName.toStdString(), "B5BAA55F3DA62654");
    ASSERT_TRUE(QFile::exists(m_editor.PicturePath(oldName)));

    entry.name = u"百事可乐"_qs;
    const QImage blue = Picture(Qt::blue);
    // After a rename with a new picture, the file is written under the new name and the old file,
    // named by no other row, is deleted.
    const GoodsSaveResult result = m_editor.Change(cola, oldName, entry, &blue);
    EXPECT_EQ(result.outcome, GoodsSaveOutcome::Saved);
    EXPECT_FALSE(result.pictureFailed);
    const QString newName = GoodsValue(cola, u"img"_qs);
    EXPECT_EQ(newName, GoodsImageName(u"百事可乐"_qs));
    EXPECT_FALSE(QFile::exists(m_editor.PicturePath(oldName)));
    const QImage stored(m_editor.PicturePath(newName));
    EXPECT_EQ(stored.size(), QSize(150, 150));
    // Thresholds rather than exact values, because the stored .jpg is compressed.
    EXPECT_LT(qRed(stored.pixel(75, 75)), 60);
    EXPECT_GT(qBlue(stored.pixel(75, 75)), 200);
    // Only our own files are touched: no file of the folder is left over.
    EXPECT_EQ(QDir(m_folder.FilePath(u"img"_qs)).entryList(QDir::Files).size(), 1);
}

TEST_F(GoodsEditorTest, PictureFilesOfOtherRowsAreNeverTouched)
{
    // 雪碧 was once called 可乐 and kept that picture; a new 可乐 with a picture would take it over.
    m_folder.WriteFile(u"img/B5BAA55F3DA62654.jpg"_qs, "old");
    m_folder.WriteFile(u"img/passwd.jpg"_qs, "keep");
    // 雪碧's row names the file that 可乐's picture would be written to.
    AddGoods(u"雪碧"_qs, u"2002"_qs, u"img='B5BAA55F3DA62654'"_qs);
    const QImage red = Picture(Qt::red);
    const GoodsSaveOutcome taken = m_editor.Add(Entry(u"可乐"_qs, u"1001"_qs), &red).outcome;
    // Add refuses with PictureNameTaken rather than overwriting a file another row names.
    EXPECT_EQ(taken, GoodsSaveOutcome::PictureNameTaken);
    EXPECT_FALSE(GoodsSaveMessage(taken, false).isEmpty());
    EXPECT_EQ(m_folder.ReadFile(u"img/B5BAA55F3DA62654.jpg"_qs), "old");

    // An old name that is no picture name of ours is never deleted.
    const int fanta = AddGoods(u"芬达"_qs, u"3003"_qs, u"img='passwd'"_qs);
    // Replacing 芬达's picture succeeds, but the old file it named is not deleted.
    EXPECT_EQ(m_editor.Change(fanta, u"passwd"_qs, Entry(u"芬达"_qs, u"3003"_qs), &red).outcome,
              GoodsSaveOutcome::Saved);
    EXPECT_EQ(m_folder.ReadFile(u"img/passwd.jpg"_qs), "keep");
}

TEST_F(GoodsEditorTest, APictureThatCannotBePutInPlaceLeavesTheOldPictureName)
{
    // The name the cola row keeps after each case's rename fails.
    const QString oldName = GoodsImageName(u"可乐"_qs);
    // What stands in the way of each new picture file once its row is being written.
    const auto blockPictureOf = [this](const QString& goodsName) {
        // A directory at a picture's final path makes the rename onto that path fail.
        QDir(m_folder.Path()).mkpath(u"img/"_qs + GoodsImageName(goodsName) + u".jpg"_qs);
    };
    const struct
    {
        const char* failure;
        bool imgIsAFile;   // no temporary file can be made
        bool blockRenames; // the temporary file is written but cannot replace a folder of the picture's name
    } cases[] = {{"the write", true, false}, {"the rename", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        // Each case starts from an empty table and no img folder.
        ASSERT_TRUE(m_database->Execute(u"DELETE FROM goods"_qs));
        QDir(m_folder.FilePath(u"img"_qs)).removeRecursively();
        if (c.imgIsAFile)
            m_folder.WriteFile(u"img"_qs, "not a folder");
        // Wraps the real database so a callback runs before each statement. The blocking folders
        // appear only when the row's UPDATE or INSERT runs, so nothing is in the way earlier.
        HookedDatabase database(*m_database);
        database.beforeExecute = [&](const QString& sql) {
            if (c.blockRenames && (sql.startsWith(u"UPDATE goods SET nam"_qs) || sql.startsWith(u"INSERT"_qs))) {
                blockPictureOf(u"百事可乐"_qs);
                blockPictureOf(u"百事"_qs);
            }
        };
        GoodsEditor editor(database, m_folder.Path());
        const int cola = AddGoods(u"可乐"_qs, u"1001"_qs, u"img='"_qs + oldName + u"'"_qs);
        const QImage blue = Picture(Qt::blue);

        // The row still saves; only the picture step fails, which is reported through
        // pictureFailed.
        const GoodsSaveResult changed = editor.Change(cola, oldName, Entry(u"百事可乐"_qs, u"1001"_qs), &blue);
        EXPECT_EQ(changed.outcome, GoodsSaveOutcome::Saved);
        EXPECT_TRUE(changed.pictureFailed);
        EXPECT_EQ(GoodsValue(cola, u"nam"_qs), u"百事可乐"_qs);
        // The name changed but img was not moved to a picture that does not exist.
        EXPECT_EQ(GoodsValue(cola, u"img"_qs), oldName);

        // A new item has no picture then.
        const GoodsSaveResult added = editor.Add(Entry(u"百事"_qs, u"2002"_qs), &blue);
        EXPECT_EQ(added.outcome, GoodsSaveOutcome::Saved);
        EXPECT_TRUE(added.pictureFailed);
        // A new row whose picture failed stores an empty img.
        EXPECT_EQ(m_database->Query(u"SELECT img FROM goods WHERE tm='2002'"_qs)->Text(0), QString());
        // Removes the plain img file left by the first case; the next case's removeRecursively
        // clears a folder.
        QFile::remove(m_folder.FilePath(u"img"_qs));
    }
}

TEST_F(GoodsEditorTest, AFailedStatementLeavesNoPictureFileBehind)
{
    const QString oldName = GoodsImageName(u"可乐"_qs);
    m_folder.WriteFile(u"img/"_qs + oldName + u".jpg"_qs, "old");
    const int cola = AddGoods(u"可乐"_qs, u"1001"_qs, u"img='"_qs + oldName + u"'"_qs);
    // The trigger aborts every UPDATE of goods, so Change fails at the statement after the picture
    // is ready.
    ASSERT_TRUE(m_database->ExecuteScript(
        u"CREATE TRIGGER frozen BEFORE UPDATE ON goods BEGIN SELECT RAISE(ABORT,'frozen'); END;"_qs));
    const QImage blue = Picture(Qt::blue);
    EXPECT_EQ(m_editor.Change(cola, oldName, Entry(u"百事可乐"_qs, u"1001"_qs), &blue).outcome,
              GoodsSaveOutcome::Failed);
    EXPECT_EQ(GoodsValue(cola, u"img"_qs), oldName);
    // The new picture file is gone; only the old file remains, with its bytes unchanged.
    EXPECT_EQ(QDir(m_folder.FilePath(u"img"_qs)).entryList(QDir::Files), QStringList{oldName + u".jpg"_qs});
    EXPECT_EQ(m_folder.ReadFile(u"img/"_qs + oldName + u".jpg"_qs), "old");
}

TEST_F(GoodsEditorTest, AnOldPictureStillNamedByAnotherRowStays)
{
    // Two rows name the same file (a copied row): changing one's picture leaves the file to the other.
    const QString shared = GoodsImageName(u"可乐"_qs);
    m_folder.WriteFile(u"img/"_qs + shared + u".jpg"_qs, "shared");
    const int cola = AddGoods(u"可乐"_qs, u"1001"_qs, u"img='"_qs + shared + u"'"_qs);
    const int copy = AddGoods(u"可乐2"_qs, u"1002"_qs, u"img='"_qs + shared + u"'"_qs);
    const QImage blue = Picture(Qt::blue);
    // The old file is still named by the copy's row, so it must not be deleted.
    ASSERT_EQ(m_editor.Change(cola, shared, Entry(u"百事可乐"_qs, u"1001"_qs), &blue).outcome, GoodsSaveOutcome::Saved);
    EXPECT_EQ(GoodsValue(cola, u"img"_qs), GoodsImageName(u"百事可乐"_qs));
    EXPECT_EQ(GoodsValue(copy, u"img"_qs), shared);
    EXPECT_EQ(m_folder.ReadFile(u"img/"_qs + shared + u".jpg"_qs), "shared");
}

TEST_F(GoodsEditorTest, UnitsComeFromTheListFile)
{
    EXPECT_TRUE(m_editor.Units().isEmpty());
    // An empty line between CRLF line ends stays as an empty entry; LF alone also splits lines.
    m_folder.WriteFile(u"常用单位.txt"_qs, Gbk::Encode(u"瓶\r\n\r\n包\n盒\r\n"_qs));
    EXPECT_EQ(m_editor.Units(), (QStringList{u"瓶"_qs, u""_qs, u"包"_qs, u"盒"_qs}));
}

} // namespace
