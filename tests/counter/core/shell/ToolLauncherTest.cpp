/*
 * Checks how ToolLauncher picks and starts desktop tools. Temporary folders of small shell scripts
 * serve as the search path, so the results do not depend on what the machine has installed.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "counter/core/shell/ToolLauncher.h"
#include "tests/support/TempProgramFolder.h"

namespace {

// The files are owner-only; only the executable flag decides whether the launcher counts a file as
// installed. A failed open stops only this helper, not the calling test.
void WriteProgram(const QString& path, const QByteArray& script, bool executable = true)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    file.setPermissions(permissions);
}

} // namespace

TEST(ToolLauncherTest, PicksTheFirstInstalledCandidateInItsOrder)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    // An empty folder resolves to an empty path.
    EXPECT_TRUE(ResolveTool(DesktopTool::CommandPrompt, {bin.path()}).isEmpty());

    WriteProgram(bin.filePath(QStringLiteral("xterm")), "#!/bin/sh\n");
    WriteProgram(bin.filePath(QStringLiteral("konsole")), "#!/bin/sh\n");
    // gnome-terminal is written without the execute bit.
    WriteProgram(bin.filePath(QStringLiteral("gnome-terminal")), "#!/bin/sh\n", false);
    EXPECT_EQ(ResolveTool(DesktopTool::CommandPrompt, {bin.path()}), bin.filePath(QStringLiteral("konsole")))
        << "konsole comes before xterm; a file that is not executable does not count";
    EXPECT_TRUE(ResolveTool(DesktopTool::Calculator, {bin.path()}).isEmpty());

    ToolLauncher launcher({bin.path()});
    // Notepad has none of its candidates in this folder, so StartTool returns false.
    EXPECT_FALSE(launcher.StartTool(DesktopTool::Notepad)) << "nothing installed: nothing started";
}

TEST(ToolLauncherTest, StartsTheToolWithoutArgumentsInTheProgramFolder)
{
    TempProgramFolder folder;
    QTemporaryDir bin;
    // Argument count and working folder land in a file of the folder the tool ran in.
    WriteProgram(bin.filePath(QStringLiteral("gnome-calculator")),
                 "#!/bin/sh\necho \"$#\" > started.tmp\nmv started.tmp started\n");

    ToolLauncher launcher({bin.path()});
    ASSERT_TRUE(launcher.StartTool(DesktopTool::Calculator));

    QDeadlineTimer deadline(10000);
    // StartTool returns before the script has run, so the test polls every 10 ms for up to 10 s.
    // The script renames a finished temporary file, so once "started" exists its content is
    // complete.
    while (!QFile::exists(folder.FilePath(QStringLiteral("started"))) && !deadline.hasExpired())
        QThread::msleep(10);
    // "0" is the script's `$#`: the tool was started with no arguments. The file is read from the
    // program folder, which is where the script ran.
    EXPECT_EQ(folder.ReadFile(QStringLiteral("started")).trimmed(), QByteArray("0"));
}
