/*
 * Checks `ShowFileInFolder` against a recording `FolderShell`, so no real file manager or desktop
 * is asked. The fixture writes a file whose path holds CJK characters and a space, then installs
 * the recorder with `ReplaceFolderShell`. The recorder notes every URL it is given and returns its
 * two flags. That lets each test check which of the two calls was made, with what URL, and what
 * the function returned.
 */
#include "platform/widgets/ShowFileInFolder.h"

#include <QDir>

#include <gtest/gtest.h>

#include "tests/support/TempProgramFolder.h"

namespace {

class RecordingShell : public FolderShell
{
public:
    bool ShowItems(const QUrl& file) override
    {
        shown.append(file);
        return fileManagerAnswers;
    }
    bool OpenFolder(const QUrl& folder) override
    {
        opened.append(folder);
        return desktopAnswers;
    }

    // The flags let a test make either call report failure, which drives the fallback order.
    bool fileManagerAnswers = true;
    bool desktopAnswers = true;
    QList<QUrl> shown;
    QList<QUrl> opened;
};

class ShowFileInFolderTest : public ::testing::Test
{
protected:
    ShowFileInFolderTest()
    {
        folder.WriteFile(QStringLiteral("sounds/提示 音.wav"), "RIFF");
        file = QDir(folder.Path()).absoluteFilePath(QStringLiteral("sounds/提示 音.wav"));
        ReplaceFolderShell(&shell);
    }
    // Hands `nullptr` back, so the global shell is not left pointing at this fixture's recorder
    // after it is destroyed.
    ~ShowFileInFolderTest() override { ReplaceFolderShell(nullptr); }

    TempProgramFolder folder;
    QString file;
    RecordingShell shell;
};

} // namespace

TEST_F(ShowFileInFolderTest, AsksTheFileManagerWithTheFileItself)
{
    // Leading U+3000 and ASCII spaces are trimmed before the file is looked up, since the recorded
    // URL is of the bare path.
    EXPECT_TRUE(ShowFileInFolder(QStringLiteral("\u3000 ") + file + QStringLiteral(" ")));
    EXPECT_EQ(shell.shown, QList<QUrl>{QUrl::fromLocalFile(file)});
    EXPECT_TRUE(shell.opened.isEmpty());
}

TEST_F(ShowFileInFolderTest, OpensTheFolderWhenNoFileManagerAnswers)
{
    shell.fileManagerAnswers = false;
    EXPECT_TRUE(ShowFileInFolder(file));
    // When `ShowItems` fails, the parent folder `sounds` is opened instead, and the result then
    // follows `OpenFolder`'s answer.
    EXPECT_EQ(shell.opened, QList<QUrl>{QUrl::fromLocalFile(QDir(folder.Path()).absoluteFilePath(QStringLiteral("sounds")))});

    shell.desktopAnswers = false;
    EXPECT_FALSE(ShowFileInFolder(file));
}

TEST_F(ShowFileInFolderTest, MissingOrBlankPathsAskNobody)
{
    // A missing file and a blank path both return false without calling either method.
    EXPECT_FALSE(ShowFileInFolder(file + QStringLiteral(".gone")));
    EXPECT_FALSE(ShowFileInFolder(QStringLiteral(" \u3000")));
    EXPECT_TRUE(shell.shown.isEmpty());
    EXPECT_TRUE(shell.opened.isEmpty());
}
