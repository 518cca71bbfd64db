#include <QApplication>

#include "platform/widgets/QtChineseTranslations.h"
#include "seat/app/startup/SeatProgram.h"
#include "seat/graphics/browser/BrowserEngine.h"

int main(int argc, char** argv)
{
    PrepareBrowserEngine();
    QApplication app(argc, argv);
    LoadQtChineseTranslations();
    return RunSeat();
}
