/*
 * Checks that LoadQtChineseTranslations makes Qt's standard widgets show Chinese whatever the
 * desktop locale is. Each test sets a default locale, loads the translator, reads what the widgets
 * show, then removes the translator and restores the locale before its assertions. That way a
 * failed assertion, which returns early, does not leave later tests translated.
 */
#include "platform/widgets/QtChineseTranslations.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QIntValidator>
#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

#include "platform/widgets/MessageBox.h"
#include "tests/platform/widgets/ModalDriver.h"
#include "tests/support/WaitUntil.h"

namespace {

// The captions of the standard buttons of the next question box the code shows, mnemonics removed.
QStringList AskAndReadButtons(QMessageBox::StandardButtons buttons)
{
    QStringList captions;
    // Registered before ShowMessageBox so the poll is running when the box opens. Clicking the
    // first button ends the modal loop.
    AnswerNextModal([&captions](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons())
            captions << button->text().remove(QLatin1Char('&'));
        box->buttons().constFirst()->click();
    });
    ShowMessageBox(nullptr, QMessageBox::Question, QStringLiteral("确定要退出吗?"), buttons);
    // Sorting by code point makes the order independent of the button layout. It puts 否 before 是
    // and 取消 before 确定, which the index checks in the first test rely on.
    captions.sort();
    return captions;
}

} // namespace

TEST(QtChineseTranslationsTest, StandardButtonsReadChineseOnAnEnglishDesktop)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The English baseline shows that the Chinese captions later come from the translator and not
    // from the desktop.
    ASSERT_TRUE(AskAndReadButtons(QMessageBox::Yes | QMessageBox::No).contains(QStringLiteral("Yes")));

    QTranslator* translator = LoadQtChineseTranslations();
    ASSERT_NE(translator, nullptr);
    const QStringList yesNo = AskAndReadButtons(QMessageBox::Yes | QMessageBox::No);
    const QStringList okCancel = AskAndReadButtons(QMessageBox::Ok | QMessageBox::Cancel);
    // Cleanup runs before the assertions because ASSERT_EQ returns early.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    QLocale::setDefault(before);

    // Qt writes them as "是(Y)", "否(N)", "确定", "取消": the Chinese word comes first.
    ASSERT_EQ(yesNo.size(), 2);
    EXPECT_TRUE(yesNo[0].startsWith(QStringLiteral("否")) && yesNo[1].startsWith(QStringLiteral("是")))
        << yesNo.join(u'|').toStdString();
    ASSERT_EQ(okCancel.size(), 2);
    EXPECT_TRUE(okCancel[0].startsWith(QStringLiteral("取消")) && okCancel[1].startsWith(QStringLiteral("确定")))
        << okCancel.join(u'|').toStdString();
}

// A desktop in the C locale: after the start-up's call, the standard widgets write dates, and the file dialog
// types, sizes, dates and folders, as a Chinese café reads them.
TEST(QtChineseTranslationsTest, StandardWidgetsAndTheFileDialogFormatInChineseOnACDesktop)
{
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("图片")));
    QFile file(folder.filePath(QStringLiteral("价目表.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Exactly 695 bytes, so the size column must read "695 字节" with no unit conversion.
    ASSERT_EQ(file.write(QByteArray(695, 'x')), 695);
    ASSERT_TRUE(file.flush());
    // The fixed local time 2024-03-09 08:05 is what the date column is expected to show as
    // "2024/3/9 08:05".
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 3, 9), QTime(8, 5, 0)), QFileDevice::FileModificationTime));
    file.close();

    QTranslator* translator = LoadQtChineseTranslations();
    QDateEdit date(QDate(2024, 3, 9));
    QFileDialog dialog(nullptr, QString(), folder.path());
    // Forces Qt's own widget dialog, which has the "treeView" child that is read below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    QStringList rows;
    // The file system model fills in details asynchronously, so the wait lasts until both entries
    // are listed with their date column (column 3) filled. Each row is name|size|type|date. After
    // sorting, "价目表.txt" comes before "图片" because 价 has the lower code point.
    WaitUntil([&] {
        rows.clear();
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << model->index(row, column, view->rootIndex()).data().toString();
            rows << cells.join(u'|');
        }
        rows.sort();
        return rows.size() == 2 && !rows.constFirst().section(u'|', 3).isEmpty() &&
               !rows.constLast().section(u'|', 3).isEmpty();
    });
    const QString dateText = date.text();
    // Checks "1,000" against the range 0 to 999999. The expectation below requires Invalid, so the
    // locale in force must not accept a comma as a group separator.
    QIntValidator quantity(0, 999999);
    QString typed = QStringLiteral("1,000");
    int at = 0;
    const QValidator::State thousand = quantity.validate(typed, at);
    dialog.close();
    if (translator != nullptr) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QLocale::setDefault(before);

    EXPECT_EQ(dateText.toStdString(), "2024/3/9");
    EXPECT_EQ(thousand, QValidator::Invalid) << "typed numbers have no group separators";
    ASSERT_EQ(rows.size(), 2) << rows.join(u'\n').toStdString();
    EXPECT_EQ(rows[0].section(u'|', 0, 2).toStdString(), "价目表.txt|695 字节|纯文本文档") << rows[0].toStdString();
    EXPECT_EQ(rows[0].section(u'|', 3).toStdString(), "2024/3/9 08:05");
    // A folder has an empty size column, which gives the two adjacent bars.
    EXPECT_EQ(rows[1].section(u'|', 0, 2).toStdString(), "图片||文件夹");
}
