// The counter program: the front desk's end of the café system.
#include <optional>

#include <QApplication>
#include <QDir>

#include "common/files/CheckedSaveFile.h"
#include "common/settings/SettingsStore.h"
#include "counter/CounterProgram.h"
#include "platform/iconbutton/GlobalFont.h"
#include "platform/widgets/QtChineseTranslations.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    LoadQtChineseTranslations();
    // Every relative path of the program (data/, server.ini, the lists) lies in its own folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // Saves cut off by a program that died: beside server.ini and in the speech cache.
    RemoveStaleTemporariesOf(
        {QDir::currentPath(),
         SettingsStore(SettingsStore::FilePathIn(QDir::currentPath())).ReadSetting(Setting::Wavtmp)});
    CreateGlobalFont();
    // The close button only minimises; the program ends through the exit sequence alone.
    QApplication::setQuitOnLastWindowClosed(false);

    CounterProgram program(QDir::currentPath());
    if (const std::optional<int> exitCode = program.Run())
        return *exitCode;
    return QApplication::exec();
}
