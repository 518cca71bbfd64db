#include <utility>

#include <gtest/gtest.h>

#ifdef CAFE_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

// One application object for the whole run: event loops, timers and sockets need it.
int main(int argc, char** argv)
{
    // Headless by default: no screen, no sound card, no browser sandbox (a caller may still override).
    for (const auto& [name, value] : {std::pair{"QT_QPA_PLATFORM", "offscreen"},
                                      std::pair{"SDL_AUDIODRIVER", "dummy"},
                                      std::pair{"QTWEBENGINE_DISABLE_SANDBOX", "1"}}) {
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, value);
    }
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
