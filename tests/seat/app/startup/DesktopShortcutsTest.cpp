/*
 * Tests the seat's desktop launchers. DesktopFolder finds the desktop folder, and
 * EnsureSeatShortcuts writes the three page launchers there, leaving any that already exist.
 * CreateDesktopShortcuts writes one .desktop entry, quoting and escaping its Exec line, and
 * reports failure without touching an existing entry. Each launcher's text is read back whole and
 * checked line by line.
 */
#include "seat/app/startup/DesktopShortcuts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempProgramFolder.h"

namespace {

// Gives an empty string when the file cannot be opened, so a missing launcher fails the contains
// checks below instead of stopping the test.
QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(DesktopShortcutsTest, TheDesktopFolderComesFromTheEnvironmentFirst)
{
    // The variable is put back at the end only when it held a value, so later tests see the
    // desktop they had.
    const QByteArray before = qgetenv("XDG_DESKTOP_DIR");
    qputenv("XDG_DESKTOP_DIR", "/tmp/some-desktop");
    EXPECT_EQ(DesktopFolder(), QStringLiteral("/tmp/some-desktop"));
    qunsetenv("XDG_DESKTOP_DIR");
    // With the variable unset, some other desktop folder is still found.
    EXPECT_FALSE(DesktopFolder().isEmpty());
    if (!before.isEmpty())
        qputenv("XDG_DESKTOP_DIR", before);
}

TEST(DesktopShortcutsTest, TheThreeLaunchersStartTheSeatWithTheirPage)
{
    TempProgramFolder folder;
    const QString desktop = folder.FilePath(QStringLiteral("Desktop"));
    const QString program = folder.FilePath(QStringLiteral("网吧 seat"));
    EnsureSeatShortcuts(desktop, program, QStringLiteral("seat"));

    // Each launcher's file name, the page number passed on its Exec line, and its icon in the skin
    // folder.
    const struct
    {
        const char16_t* file;
        const char16_t* page;
        const char16_t* icon;
    } expected[] = {
        {u"网吧呼叫.desktop", u"1", u"呼叫.ico"},
        {u"网吧点歌.desktop", u"2", u"点歌.ico"},
        {u"网吧购物.desktop", u"3", u"购物.ico"},
    };
    for (const auto& launcher : expected) {
        const QString path = desktop + u'/' + QString::fromUtf16(launcher.file);
        SCOPED_TRACE(path.toStdString());
        const QString text = ReadText(path);
        // The program path holds a blank, so it is quoted.
        EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"") + program + QStringLiteral("/seat\" ") +
                                  QString::fromUtf16(launcher.page) + u'\n'));
        // The Path line names the program folder unquoted, although it holds a blank.
        EXPECT_TRUE(text.contains(QStringLiteral("\nPath=") + program + u'\n'));
        EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=") + program + QStringLiteral("/skin/") +
                                  QString::fromUtf16(launcher.icon) + u'\n'));
        EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\n")));
        EXPECT_TRUE(QFileInfo(path).isExecutable());
    }
}

TEST(DesktopShortcutsTest, OnlyMissingLaunchersAreMade)
{
    TempProgramFolder folder;
    const QString desktop = folder.FilePath(QStringLiteral("Desktop"));
    folder.WriteFile(QStringLiteral("Desktop/网吧呼叫.desktop"), "mine");
    folder.WriteFile(QStringLiteral("Desktop/网吧购物.desktop"), "mine too");
    // This program folder has no blank, so the made launcher's Exec line ends in an unquoted /seat
    // 2.
    EnsureSeatShortcuts(desktop, folder.Path(), QStringLiteral("seat"));
    EXPECT_EQ(folder.ReadFile(QStringLiteral("Desktop/网吧呼叫.desktop")), QByteArray("mine"));
    EXPECT_EQ(folder.ReadFile(QStringLiteral("Desktop/网吧购物.desktop")), QByteArray("mine too"));
    EXPECT_TRUE(ReadText(desktop + QStringLiteral("/网吧点歌.desktop")).contains(QStringLiteral("/seat 2\n")));
}

TEST(DesktopShortcutsTest, ExecArgumentsAreQuotedAndEscaped)
{
    TempProgramFolder folder;
    ASSERT_TRUE(CreateDesktopShortcuts(folder.Path(), QStringLiteral("x"), QStringLiteral("/opt/a$b\"c/100%"), {}, {}));
    const QString text = ReadText(folder.FilePath(QStringLiteral("x.desktop")));
    // "$" and the double quote are escaped inside the quotes, each backslash doubled by the string rule,
    // and "%" doubled for the field codes.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/a\\\\$b\\\\\"c/100%%\"\n"))) << text.toStdString();
    // With no icon given, no Icon line is written at all.
    EXPECT_FALSE(text.contains(QStringLiteral("Icon=")));
    // A program path that is not absolute is refused, and so is an empty destination folder.
    EXPECT_FALSE(CreateDesktopShortcuts(folder.Path(), QStringLiteral("y"), QStringLiteral("seat"), {}, {}));
    EXPECT_FALSE(CreateDesktopShortcuts(QString(), QStringLiteral("y"), QStringLiteral("/opt/seat"), {}, {}));
}

TEST(DesktopShortcutsTest, AFullDiskLeavesTheOldLauncherWholeAndIsReported)
{
    TempProgramFolder folder;
    const QByteArray old = "[Desktop Entry]\nType=Application\nName=old\nExec=/opt/old/seat 1\n";
    folder.WriteFile(QStringLiteral("x.desktop"), old);
    {
        // The limit lasts only for this block, so the reads below are not held to it.
        const FileSizeLimit full(old.size()); // the new entry is longer
        EXPECT_FALSE(CreateDesktopShortcuts(folder.Path(), QStringLiteral("x"), QStringLiteral("/opt/new/seat"), {}, {}));
    }
    EXPECT_EQ(folder.ReadFile(QStringLiteral("x.desktop")), old);
    // Hidden files are listed too, so a temporary file left by the failed write would show up
    // here.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("x.desktop")});
}
