// The back-office program: goods catalogue, stock and reports of the café system.
#include <optional>

#include <QApplication>
#include <QDir>

#include "common/files/CheckedSaveFile.h"
#include "manager/shell/ManagerProgram.h"
#include "platform/iconbutton/GlobalFont.h"
#include "platform/widgets/QtChineseTranslations.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    LoadQtChineseTranslations();
    // Every relative path of the program (data/, img/, the lists) lies in its own folder, the counter's.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // Goods pictures whose save was cut off by a program that died.
    RemoveStaleTemporariesOf({QDir::current().filePath(QStringLiteral("img"))});
    CreateGlobalFont();

    ManagerProgram program(QDir::currentPath());
    if (const std::optional<int> exitCode = program.ManagerStartup(QApplication::arguments().mid(1)))
        return *exitCode;
    return QApplication::exec();
}
