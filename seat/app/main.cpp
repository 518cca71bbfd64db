#include <QApplication>
#include <QDir>

#include "common/files/CheckedSaveFile.h"
#include "platform/widgets/QtChineseTranslations.h"
#include "seat/app/startup/DesktopShortcuts.h"
#include "seat/app/startup/SeatProgram.h"
#include "seat/graphics/browser/BrowserEngine.h"

int main(int argc, char** argv)
{
    PrepareBrowserEngine();
    QApplication app(argc, argv);
    LoadQtChineseTranslations();
    // Saves cut off by a program that died: the picture cache and the launchers.
    RemoveStaleTemporariesOf(
        {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("img")), DesktopFolder()});
    return RunSeat();
}
