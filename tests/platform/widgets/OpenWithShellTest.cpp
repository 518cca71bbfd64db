/*
 * Checks how ShellTargetUrl turns a target into a QUrl.
 */
#include "platform/widgets/OpenWithShell.h"

#include <QDir>

#include <gtest/gtest.h>

#include "tests/support/TempProgramFolder.h"

TEST(OpenWithShellTest, TargetsBecomeAddressesOrLocalFiles)
{
    const TempProgramFolder folder;
    folder.WriteFile(QStringLiteral("使用帮助.html"), "<html></html>");
    EXPECT_EQ(ShellTargetUrl(QStringLiteral("https://help.example.com/cafe?page=1")),
              QUrl(QStringLiteral("https://help.example.com/cafe?page=1")));
    // A bare host gains an http scheme, while a bare file name is resolved against the temporary
    // program folder and becomes a local file URL.
    EXPECT_EQ(ShellTargetUrl(QStringLiteral("www.example.com")), QUrl(QStringLiteral("http://www.example.com")));
    EXPECT_EQ(ShellTargetUrl(QStringLiteral("使用帮助.html")),
              QUrl::fromLocalFile(QDir(folder.Path()).absoluteFilePath(QStringLiteral("使用帮助.html"))));
    EXPECT_EQ(ShellTargetUrl(folder.Path()), QUrl::fromLocalFile(folder.Path()));
    // Empty and blank targets give an invalid URL.
    EXPECT_FALSE(ShellTargetUrl(QString()).isValid());
    EXPECT_FALSE(ShellTargetUrl(QStringLiteral("  ")).isValid());
}
