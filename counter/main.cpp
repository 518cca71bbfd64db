// The counter program: the front desk's end of the café system.
#include <optional>

#include <QApplication>
#include <QDir>

#include "common/Clock.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/CounterMainWindow.h"
#include "counter/core/CounterStartup.h"
#include "counter/core/CounterState.h"
#include "counter/core/ToolLauncher.h"
#include "counter/shop/ShiftLoginWindow.h"
#include "platform/iconbutton/GlobalFont.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Every relative path of the program (data/, server.ini, the lists) lies in its own folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    CreateGlobalFont();
    // The close button only minimises; the program ends through the exit sequence alone.
    QApplication::setQuitOnLastWindowClosed(false);

    SystemClock clock;
    CounterState state;
    SettingsStore settings;
    ToolLauncher tools;
    CounterMainWindow window(settings, tools);
    CounterStartup startup(QDir::currentPath(), state, settings, window);

    StartupSeams seams;
    seams.runLogin = [&](Database& database) {
        ShiftLoginWindow login(database, state, clock, &window);
        login.exec();
    };
    startup.SetSeams(std::move(seams));

    if (const std::optional<int> exitCode = startup.Run())
        return *exitCode;
    return QApplication::exec();
}
