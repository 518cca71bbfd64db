/*
 * Tests GoodsEditorWindow, the add and edit dialog on top of a GoodsEditor. The tests cover its
 * layout, how its fields land in the goods columns, the choose-and-crop picture path, and refusing
 * files of the open database. ModalAnswerer answers each modal window and message box the dialog
 * opens and records their texts, so the tests run with no user. m_offset is handed to the window
 * as the crop start offset; it is set after the window is built and still takes effect when the
 * crop starts.
 */
#include "manager/editor/GoodsEditorWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/GbkCodec.h"
#include "manager/editor/ImageCropWindow.h"
#include "tests/manager/support/ManagerFixture.h"
#include "tests/manager/support/ModalAnswerer.h"
#include "tests/support/DatabaseFileProbe.h"
#include "tests/support/FindChild.h"
#include "tests/support/LogCapture.h"

namespace {

class GoodsEditorWindowTest : public ManagerFixture
{
protected:
    // Fills the line edit with the given object name, as a user would type into it.
    static void Type(QWidget& window, const char16_t* name, const QString& text)
    {
        FindChild<QLineEdit>(window, name)->setText(text);
    }

    // A picture file: green everywhere, with a red square in its middle.
    QString PictureFile()
    {
        // The red square covers 100..199 on both axes. A stored crop with a red centre and green
        // corner therefore shows the crop took the part under the frame.
        QImage picture(300, 300, QImage::Format_RGB32);
        picture.fill(Qt::green);
        for (int y = 100; y < 200; ++y)
            for (int x = 100; x < 200; ++x)
                picture.setPixelColor(x, y, Qt::red);
        const QString path = m_folder.FilePath(u"photo.png"_qs);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a void function.
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    GoodsEditor m_editor{*m_database, m_folder.Path()};
    QPoint m_offset;
    ModalAnswerer m_answerer;
};

TEST_F(GoodsEditorWindowTest, AddsAnItemWithACroppedPicture)
{
    AddClass(u"饮料"_qs);
    const int snacks = AddClass(u"零食"_qs);
    m_folder.WriteFile(u"常用单位.txt"_qs, Gbk::Encode(u"个\r\n瓶\r\n"_qs));
    // No goods id, so the window adds a new item.
    GoodsEditorWindow window(m_editor, m_offset, std::nullopt);
    window.show();
    EXPECT_EQ(window.windowTitle().toStdString(), "添加商品");
    EXPECT_EQ(window.size(), QSize(390, 485));
    EXPECT_EQ(FindChild<QPushButton>(window, u"客户购买1")->text().toStdString(), "添加(&T)");
    EXPECT_EQ(FindChild<QLineEdit>(window, u"编辑框排序")->text(), u"0"_qs);
    int saved = 0;
    // Counts Saved signals, so the test can check that one add saves once.
    QObject::connect(&window, &GoodsEditorWindow::Saved, &window, [&saved] { ++saved; });

    // The crop window comes up with the picture at its start offset: its red square lies under the frame.
    QSize cropSize;
    QString cropCaption;
    // Runs when the crop window opens: records its size and caption, then clicks 按钮1 so the
    // cropped picture is kept.
    m_answerer.QueueWindow([&cropSize, &cropCaption](QWidget* crop) {
        cropSize = crop->size();
        cropCaption = crop->windowTitle();
        crop->findChild<QPushButton*>(u"按钮1"_qs)->click();
    });
    m_offset = QPoint(125, 125);
    window.ChoosePictureAndCrop(PictureFile());
    EXPECT_EQ(cropSize, QSize(735, 628));
    // A window without a caption of its own shows the product's name, not the executable's.
    EXPECT_EQ(cropCaption.toStdString(), "管理客户端-Morlet网吧Brannik");

    Type(window, u"编辑框名称", u"可乐"_qs);
    auto* units = FindChild<QComboBox>(window, u"组合框1");
    ASSERT_EQ(units->count(), 2);
    units->setCurrentIndex(1);
    // QComboBox emits activated only on user interaction, so the test emits it to copy the chosen
    // unit into 编辑框单位.
    units->activated(1);
    EXPECT_EQ(FindChild<QLineEdit>(window, u"编辑框单位")->text().toStdString(), "瓶");
    Type(window, u"编辑框条码", u"1001"_qs);
    Type(window, u"编辑框单价", u"3.5"_qs);
    FindChild<QCheckBox>(window, u"选择框2")->setChecked(true);
    FindChild<QRadioButton>(window, u"单选框2")->setChecked(true);
    FindChild<QComboBox>(window, u"组合框2")->setCurrentIndex(1);
    // These settings are read back below as sxe 1, sx 2 and the snacks class.
    FindChild<QPushButton>(window, u"客户购买1")->click();

    // A successful add shows no box. The status label reports it instead, the name is cleared, and
    // the window stays open for the next item.
    EXPECT_TRUE(m_answerer.Texts().isEmpty()) << m_answerer.Texts().join(u',').toStdString();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(FindChild<QLabel>(window, u"标签6")->text().toStdString(), "添加成功!");
    EXPECT_TRUE(FindChild<QLineEdit>(window, u"编辑框名称")->text().isEmpty());
    EXPECT_TRUE(window.isVisible());
    const auto rows = m_database->Query(u"SELECT img,sxe,sx,[number],ckkc,price,[class],dw FROM goods"_qs);
    ASSERT_TRUE(rows && rows->RowCount() == 1);
    EXPECT_EQ(rows->Text(0).toStdString(), "B5BAA55F3DA62654");
    EXPECT_EQ(rows->Integer(1), 1);
    EXPECT_EQ(rows->Integer(2), 2);
    EXPECT_EQ(rows->Integer(3), 0);
    EXPECT_EQ(rows->Integer(4), 0);
    EXPECT_EQ(rows->Double(5), 3.5);
    EXPECT_EQ(rows->Integer(6), snacks);
    EXPECT_EQ(rows->Text(7).toStdString(), "瓶");

    // QImageReader reads the format from the content, so this checks the .jpg really is JPEG.
    QImageReader reader(m_folder.FilePath(u"img/B5BAA55F3DA62654.jpg"_qs));
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage stored = reader.read();
    EXPECT_EQ(stored.size(), QSize(150, 150));
    EXPECT_GT(qRed(stored.pixel(75, 75)), 200);
    EXPECT_GT(qGreen(stored.pixel(5, 5)), 200);

    // The same item again is refused.
    Type(window, u"编辑框名称", u"可乐"_qs);
    Type(window, u"编辑框单位", u"瓶"_qs);
    Type(window, u"编辑框条码", u"1002"_qs);
    Type(window, u"编辑框排序", u"0"_qs);
    FindChild<QPushButton>(window, u"客户购买1")->click();
    // A duplicate name is refused by a single critical message box.
    EXPECT_EQ(m_answerer.Texts(), QStringList{u"已经有此商品存在!请勿重复添加!"_qs});
    EXPECT_EQ(m_answerer.Boxes().constFirst().icon, QMessageBox::Critical);
}

TEST_F(GoodsEditorWindowTest, AnUnreadableFileKeepsTheOldPicture)
{
    // Writing an empty file first creates the img folder that QImage::save writes into.
    m_folder.WriteFile(u"img/B5BAA55F3DA62654.jpg"_qs, QByteArray());
    QImage old(150, 150, QImage::Format_RGB32);
    old.fill(Qt::blue);
    ASSERT_TRUE(old.save(m_folder.FilePath(u"img/B5BAA55F3DA62654.jpg"_qs), "JPEG"));
    const QByteArray oldBytes = m_folder.ReadFile(u"img/B5BAA55F3DA62654.jpg"_qs);
    // sxe 2 and sx 3 show as both checkboxes and 单选框3; px fills 编辑框排序.
    const int cola = AddGoods(u"可乐"_qs, u"1001"_qs, u"img='B5BAA55F3DA62654',sxe=2,sx=3,px=7"_qs);
    m_folder.WriteFile(u"broken.jpg"_qs, "not a picture");

    // A goods id opens the window for editing; Loaded reports whether the row was read.
    GoodsEditorWindow window(m_editor, m_offset, cola);
    ASSERT_TRUE(window.Loaded());
    window.show();
    EXPECT_EQ(window.windowTitle().toStdString(), "修改商品");
    EXPECT_TRUE(FindChild<QCheckBox>(window, u"选择框1")->isChecked());
    EXPECT_TRUE(FindChild<QCheckBox>(window, u"选择框2")->isChecked());
    EXPECT_TRUE(FindChild<QRadioButton>(window, u"单选框3")->isChecked());
    EXPECT_EQ(FindChild<QLineEdit>(window, u"编辑框排序")->text(), u"7"_qs);

    // An unreadable file brings up one critical box and leaves the chosen picture as it was.
    window.ChoosePictureAndCrop(m_folder.FilePath(u"broken.jpg"_qs));
    ASSERT_EQ(m_answerer.Boxes().size(), 1);
    EXPECT_EQ(m_answerer.Boxes().constFirst().icon, QMessageBox::Critical);
    Type(window, u"编辑框单价", u"5"_qs);
    FindChild<QPushButton>(window, u"客户购买1")->click();
    // Unlike adding, a successful edit closes the dialog with Accepted.
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(GoodsValue(cola, u"price"_qs), u"5"_qs);
    EXPECT_EQ(GoodsValue(cola, u"img"_qs).toStdString(), "B5BAA55F3DA62654");
    // The old picture file keeps its bytes, since no new picture was chosen.
    EXPECT_EQ(m_folder.ReadFile(u"img/B5BAA55F3DA62654.jpg"_qs), oldBytes);
}

TEST_F(GoodsEditorWindowTest, AVanishedItemClosesTheEditor)
{
    // No goods row has id 99, so loading fails and the window reports it in a box.
    GoodsEditorWindow window(m_editor, m_offset, 99);
    EXPECT_FALSE(window.Loaded());
    EXPECT_EQ(m_answerer.Texts(), QStringList{u"商品资料读取失败!可能已经被删除!"_qs});
}

TEST_F(GoodsEditorWindowTest, UploadingAFileOfTheOpenDatabaseIsRefused)
{
    // Each spelling is a different path naming the open database file; every one must be refused
    // by its file name.
    for (const DatabaseSpelling& spelling : DatabaseSpellings(m_database.Path(), m_folder.FilePath(u"photo.jpg"_qs))) {
        m_answerer.Clear();
        GoodsEditorWindow window(m_editor, m_offset, std::nullopt);
        window.show();
        // The picture box before the upload attempt, to prove the refusal changes nothing.
        const QImage blank = FindChild<QLabel>(window, u"画板1")->pixmap().toImage();
        m_answerer.QueueWindow([&spelling](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs)->setText(spelling.path);
            static_cast<QDialog*>(dialog)->accept(); // 打开 with the typed name
        });
        FindChild<QPushButton>(window, u"销售购物车")->click(); // 上传图片
        EXPECT_EQ(
            m_answerer.Texts(),
            QStringList{u'[' + QFileInfo(spelling.path).fileName() + u"]是程序的数据文件,不能选择!请选择其他文件!"_qs})
            << spelling.what;
        EXPECT_EQ(FindChild<QLabel>(window, u"画板1")->pixmap().toImage(), blank) << spelling.what;
    }
}

TEST_F(GoodsEditorWindowTest, AStoredPictureThatIsAFileOfTheOpenDatabaseIsNeverOpened)
{
    ASSERT_TRUE(QDir().mkpath(m_folder.FilePath(u"img"_qs)));
    // The locks SQLite holds now. Opening a database file through another handle would show as a
    // changed count.
    const int locks = DatabaseLocksHeld(m_database.Path());
    ASSERT_GT(locks, 0);
    for (const DatabaseSpelling& spelling :
         DatabaseLinks(m_database.Path(), m_folder.FilePath(u"img/A1.jpg"_qs), m_folder.FilePath(u"img/B2.jpg"_qs))) {
        const QString name = QFileInfo(spelling.path).completeBaseName();
        // Each row's img names a link to a database file, so loading the window would read that
        // file as a picture.
        const int goods = AddGoods(name, name, u"img='"_qs + name + u"',sxe=2"_qs);
        const LogCapture log;
        GoodsEditorWindow window(m_editor, m_offset, goods);
        ASSERT_TRUE(window.Loaded()) << spelling.what;
        EXPECT_EQ(DatabaseLocksHeld(m_database.Path()), locks) << "SQLite's locks are kept: " << spelling.what;
        // Instead of opening the file, the window logs a warning naming the path and shows no box.
        EXPECT_TRUE(log.Warnings().join(u'\n').contains(spelling.path)) << "the refusal is logged: " << spelling.what;
        EXPECT_TRUE(m_answerer.Texts().isEmpty()) << spelling.what;
    }
}

} // namespace
