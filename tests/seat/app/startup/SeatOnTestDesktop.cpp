/*
 * Prepares a run of the built seat program on the test's own desktop. SetUp skips when the
 * desktop's programs are missing, then starts the desktop and installs the skin pictures. It also
 * writes a set.ini naming the loopback counter. StartSeat runs the program in that folder against
 * the desktop's display.
 */
#include "tests/seat/app/startup/SeatOnTestDesktop.h"

#include <QDir>
#include <QFile>

#include "tests/support/ProgramProcess.h"

void SeatOnTestDesktop::SetUp()
{
    const QStringList missing = TestDesktop::MissingPrograms();
    if (!missing.isEmpty())
        GTEST_SKIP() << "not installed: " << missing.join(u' ').toStdString();
    ASSERT_TRUE(desktop.Start(true)) << desktop.Error().toStdString();
    QDir().mkpath(folder.FilePath(QStringLiteral("skin")));
    const QDir skin(SourceDir() + QStringLiteral("/data/seat/skin"));
    for (const QString& name : skin.entryList(QDir::Files))
        QFile::copy(skin.filePath(name), folder.FilePath(QStringLiteral("skin/") + name));
    // Port 0 lets the system pick a free port, which set.ini then names.
    ASSERT_TRUE(counter.listen(QHostAddress::LocalHost, 0));
    folder.WriteFile(QStringLiteral("set.ini"),
                     "[set]\r\nserver=127.0.0.1\r\nport=" + QByteArray::number(counter.serverPort()) + "\r\n");
}

std::unique_ptr<ProgramProcess> SeatOnTestDesktop::StartSeat()
{
    auto seat = std::make_unique<ProgramProcess>(QStringLiteral(SEAT_PROGRAM), folder.Path());
    seat->SetEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    seat->SetEnvironment(QStringLiteral("DISPLAY"), desktop.Display());
    EXPECT_TRUE(seat->Start());
    return seat;
}
