#include <QApplication>

#include "seat/app/startup/SeatProgram.h"

int main(int argc, char** argv)
{
    // The marquee's browser shares the window's OpenGL contexts; it must be said before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return RunSeat();
}
