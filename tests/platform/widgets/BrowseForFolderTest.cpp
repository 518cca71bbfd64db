/*
 * Tests how a folder choice is turned into the text the program uses. FolderChoiceResult trims it
 * or rejects it, and BrowseForFolder opens a QFileDialog, which AnswerNextModal drives by
 * accepting or rejecting it.
 */
#include "platform/widgets/BrowseForFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/platform/widgets/ModalDriver.h"

TEST(BrowseForFolderTest, ChoiceBecomesAUsableFolderOrEmpty)
{
    struct Case
    {
        QString chosen;
        QString expected;
    };
    // Blank choices, in ASCII or full-width U+3000 spaces, give empty text. A trailing separator
    // is removed, and a drive root drops its separator entirely ("D:\\" gives "D:"), but "/" stays
    // as it is. Spaces inside a real name are kept. A name GBK cannot store, or one holding
    // U+FFFD, gives empty text.
    const Case cases[] = {
        {QString(), QString()},                 // cancelled
        {QStringLiteral("   "), QString()},     // only spaces
        {QStringLiteral("\u3000 "), QString()}, // full-width spaces too
        {QStringLiteral("D:\\"), QStringLiteral("D:")},
        {QStringLiteral("D:/"), QStringLiteral("D:")},
        {QStringLiteral("D:\\音乐\\"), QStringLiteral("D:\\音乐")},
        {QStringLiteral("/home/cafe/音乐/"), QStringLiteral("/home/cafe/音乐")},
        {QStringLiteral("/home/cafe/msc"), QStringLiteral("/home/cafe/msc")},
        {QStringLiteral("/ab"), QStringLiteral("/ab")}, // three characters but no drive root
        {QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("/home/cafe/ 歌 "), QStringLiteral("/home/cafe/ 歌 ")}, // the folder keeps its spaces
        {QStringLiteral("/home/cafe/😀"), QString()},                            // GBK cannot store it
        {QStringLiteral("/home/cafe/\uFFFDx"), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderChoiceResult(c.chosen), c.expected) << c.chosen.toStdString();
}

TEST(BrowseForFolderTest, DialogHasTheDefaultTitleAndReturnsTheChosenFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString title;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        dialog->setDirectory(folder.path());
        dialog->selectFile(folder.path());
        static_cast<QDialog*>(dialog)->accept();
    });
    const QString chosen = BrowseForFolder(nullptr);
    EXPECT_EQ(title, QStringLiteral("请选择文件夹路径"));
    // Canonical paths are compared so that a symbolic link in the temporary folder's path does not
    // cause a mismatch.
    EXPECT_EQ(QDir(chosen).canonicalPath(), QDir(folder.path()).canonicalPath());
    // A chosen folder comes back without a trailing separator.
    EXPECT_FALSE(chosen.endsWith(u'/'));
}

TEST(BrowseForFolderTest, CancelGivesEmptyText)
{
    QString title;
    AnswerNextModal([&title](QWidget* modal) {
        title = modal->windowTitle();
        qobject_cast<QDialog*>(modal)->reject();
    });
    // The second argument replaces the default title, which the handler reads from the modal
    // before rejecting it.
    EXPECT_TRUE(BrowseForFolder(nullptr, QStringLiteral("选择缓存目录")).isEmpty());
    EXPECT_EQ(title, QStringLiteral("选择缓存目录"));
}
