/*
 * Tests GoodsImagePath and IsPlainFileName. GoodsImagePath gives "<folder>/img/<name>.jpg", where
 * the folder is the program's directory unless a second argument names one. A name that
 * IsPlainFileName refuses makes both overloads return an empty path.
 */
#include "common/files/GoodsImagePath.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(GoodsImagePathTest, JpegInTheImgFolderOfTheProgram)
{
    const QString folder = QCoreApplication::applicationDirPath();
    EXPECT_EQ(GoodsImagePath(QStringLiteral("49BA59ABBE56E057")), folder + QStringLiteral("/img/49BA59ABBE56E057.jpg"));
    EXPECT_EQ(GoodsImagePath(QStringLiteral("可乐 330ml")), folder + QStringLiteral("/img/可乐 330ml.jpg"));
    EXPECT_EQ(GoodsImagePath(QStringLiteral("A1"), QStringLiteral("/opt/seat")),
              QStringLiteral("/opt/seat/img/A1.jpg"));
    // An item without a picture: the img folder directly followed by ".jpg", a file that is not there.
    EXPECT_EQ(GoodsImagePath(QString()), folder + QStringLiteral("/img/.jpg"));
    EXPECT_EQ(GoodsImagePath(QString(), QStringLiteral("/opt/seat")), QStringLiteral("/opt/seat/img/.jpg"));
}

TEST(GoodsImagePathTest, NameThatIsNotPlainGivesNoPath)
{
    // Refused names hold a slash or backslash, a double dot anywhere (even inside a name such as
    // "a..b"), or a control character from the C0 or C1 range.
    const QString refused[] = {
        QStringLiteral("../server"),
        QStringLiteral(".."),
        QStringLiteral("a..b"),
        QStringLiteral("/etc/passwd"),
        QStringLiteral("sub/name"),
        QStringLiteral("..\\..\\data\\data"),
        QStringLiteral("name\n"),
        QStringLiteral("na\tme"),
        QString::fromUtf16(u"a\0b", 3),
        QStringLiteral("a\u0085b"), // a C1 control character
    };
    for (const QString& name : refused) {
        EXPECT_FALSE(IsPlainFileName(name)) << name.toStdString();
        EXPECT_TRUE(GoodsImagePath(name).isEmpty()) << name.toStdString();
        EXPECT_TRUE(GoodsImagePath(name, QStringLiteral("/opt/seat")).isEmpty()) << name.toStdString();
    }
    // The empty name is not plain, yet GoodsImagePath still turns it into the ".jpg" path tested
    // above, so the empty name is handled apart from this check.
    EXPECT_FALSE(IsPlainFileName(QString()));
    EXPECT_TRUE(IsPlainFileName(QStringLiteral("a.b")));
    // A single leading dot is allowed; only a double dot is refused.
    EXPECT_TRUE(IsPlainFileName(QStringLiteral(".hidden")));
}
