/*
 * Checks that the goods details panel fills its four line edits from the arguments of ShowGoods
 * and finds the picture by barcode alone, shrinking it to fit while keeping its shape. It also
 * checks that the panel refuses to open a picture path that leads to the open database file. The
 * fixture writes a 300×150 picture under img and adds three goods whose img column names that
 * file, names a missing file, or is empty. It lays the panel out in a page so the tests can find
 * its children by object name. Each picture check first shows a goods that has a picture, so a
 * stale picture left behind would be caught.
 */
#include "counter/shop/orders/GoodsDetailsPanel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "tests/support/DatabaseFileProbe.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

// Goods with a picture file (300×150), with a picture name whose file is gone, and without a picture,
// and the panel in a page of its own.
class GoodsDetailsPanelTest : public ::testing::Test
{
protected:
    GoodsDetailsPanelTest()
    {
        // The img column holds 'cola' while the file is img/cola.jpg, so case 6901 relies on the
        // panel adding this folder and the .jpg ending.
        QDir(folder.Path()).mkpath(QStringLiteral("img"));
        QImage picture(300, 150, QImage::Format_RGB32);
        picture.fill(Qt::red);
        EXPECT_TRUE(picture.save(folder.FilePath(QStringLiteral("img/cola.jpg")), "JPG"));
        for (const char* sql : {"INSERT INTO goods (nam,price,dw,tm,img) VALUES ('可乐',3.5,'瓶','6901','cola')",
                                "INSERT INTO goods (nam,price,dw,tm,img) VALUES ('雪碧',2,'瓶','6902','gone')",
                                "INSERT INTO goods (nam,price,dw,tm,img) VALUES ('芬达',2,'罐','6903','')"}) {
            EXPECT_TRUE(database->Execute(QString::fromUtf8(sql)));
        }
        // The five object names go in the order picture, name, price, unit, barcode; Text and
        // PictureSize look children up by these same names, so both lists must stay in step.
        panel = new GoodsDetailsPanel(*database,
                                      folder.Path(),
                                      {QStringLiteral("图片"),
                                       QStringLiteral("名称"),
                                       QStringLiteral("单价"),
                                       QStringLiteral("单位"),
                                       QStringLiteral("条码")});
        // setLayout hands the panel, which is a layout, to page, and page then owns it; panel
        // stays a plain pointer that the fixture never deletes.
        page.setLayout(panel);
    }

    QString Text(const char* name) { return page.findChild<QLineEdit*>(QString::fromUtf8(name))->text(); }
    QSize PictureSize()
    {
        const QPixmap shown = page.findChild<QLabel*>(QStringLiteral("图片"))->pixmap();
        // A label without a pixmap gives a null pixmap, reported as an invalid QSize so that it
        // compares equal to the cases' QSize().
        return shown.isNull() ? QSize() : shown.size();
    }

    TempProgramFolder folder;
    TestDatabase database;
    QWidget page;
    GoodsDetailsPanel* panel = nullptr;
};

TEST_F(GoodsDetailsPanelTest, ShowsTheTextsAndOnlyTheShownGoodsPicture)
{
    const struct
    {
        const char* barcode;
        QSize picture; // invalid: none
    } cases[] = {
        {"6901", QSize(150, 75)}, // scaled into the square, its shape kept
        {"6902", QSize()},        // its file is gone
        {"6903", QSize()},        // it has none
        {"6999", QSize()},        // not in the goods
    };
    for (const auto& c : cases) {
        // Each after a picture: what has none must not keep the one before.
        panel->ShowGoods(QStringLiteral("可乐"), QStringLiteral("3.5"), QStringLiteral("瓶"), QStringLiteral("6901"));
        // 300×150 halved to fit keeps its 2:1 shape: 150×75.
        ASSERT_EQ(PictureSize(), QSize(150, 75));
        panel->ShowGoods(QStringLiteral("名"), QStringLiteral("1"), QStringLiteral("个"), QString::fromUtf8(c.barcode));
        EXPECT_EQ(PictureSize(), c.picture) << c.barcode;
        // All four texts come from the arguments, not from a goods row, even for 6999, which has
        // no row.
        EXPECT_EQ(QStringList({Text("名称"), Text("单价"), Text("单位"), Text("条码")}),
                  QStringList(
                      {QStringLiteral("名"), QStringLiteral("1"), QStringLiteral("个"), QString::fromUtf8(c.barcode)}));
    }

    panel->ShowGoods(QStringLiteral("可乐"), QStringLiteral("3.5"), QStringLiteral("瓶"), QStringLiteral("6901"));
    panel->Clear();
    EXPECT_EQ(PictureSize(), QSize());
    EXPECT_EQ(QStringList({Text("名称"), Text("单价"), Text("单位"), Text("条码")}), QStringList({"", "", "", ""}));
    // Barcode() must return the very line edit named 条码, not some other one.
    EXPECT_EQ(&panel->Barcode(), page.findChild<QLineEdit*>(QStringLiteral("条码")));
}

TEST_F(GoodsDetailsPanelTest, APictureThatIsAFileOfTheOpenDatabaseIsNeverOpened)
{
    // The count must be above zero, or the equality checked after each link would prove nothing.
    const int locks = DatabaseLocksHeld(database.Path());
    ASSERT_GT(locks, 0);
    // DatabaseLinks gives each path that leads to the database file, placed as img/A1.jpg or
    // img/B2.jpg, together with a description in what.
    for (const DatabaseSpelling& link : DatabaseLinks(database.Path(),
                                                      folder.FilePath(QStringLiteral("img/A1.jpg")),
                                                      folder.FilePath(QStringLiteral("img/B2.jpg")))) {
        const QString name = QFileInfo(link.path).completeBaseName();
        // Name, barcode and img all take the base name, e.g. A1, so the ShowGoods call below finds
        // this row and the panel builds the linked path from it.
        ASSERT_TRUE(database->Execute(QStringLiteral("INSERT INTO goods (nam,price,dw,tm,img) VALUES (?,1,'个',?,?)"),
                                      {name, name, name}));
        const LogCapture log;
        // Showing 6901 first puts a picture up, so an empty result below proves that the refusal
        // also cleared it.
        panel->ShowGoods(QStringLiteral("可乐"), QStringLiteral("3.5"), QStringLiteral("瓶"), QStringLiteral("6901"));
        panel->ShowGoods(name, QStringLiteral("1"), QStringLiteral("个"), name);
        EXPECT_EQ(PictureSize(), QSize()) << link.what;
        // Opening the database file through another handle and then closing it could drop the
        // locks SQLite holds on it, so the count must not change.
        EXPECT_EQ(DatabaseLocksHeld(database.Path()), locks) << "SQLite's locks are kept: " << link.what;
        EXPECT_TRUE(log.Warnings().join(u'\n').contains(link.path)) << "the refusal is logged: " << link.what;
    }
}

} // namespace
