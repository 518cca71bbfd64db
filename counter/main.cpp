// The counter program: the front desk's end of the café system.
#include <optional>

#include <QApplication>
#include <QDir>

#include "counter/CounterProgram.h"
#include "platform/iconbutton/GlobalFont.h"
#include "platform/widgets/QtChineseTranslations.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    LoadQtChineseTranslations();
    // Every relative path of the program (data/, server.ini, the lists) lies in its own folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    CreateGlobalFont();
    // The close button only minimises; the program ends through the exit sequence alone.
    QApplication::setQuitOnLastWindowClosed(false);

    CounterProgram program(QDir::currentPath());
    if (const std::optional<int> exitCode = program.Run())
        return *exitCode;
    return QApplication::exec();
}
