#include "seat/graphics/browser/BrowserEngine.h"

#include <QByteArray>

const char* BrowserEngineFlags()
{
    // No GPU process and no GL (the engine draws in software), and one renderer for the one page.
    return "--disable-gpu --renderer-process-limit=1";
}

void PrepareBrowserEngine()
{
    // The view's scene drawn in software and no GL in the windows at all: nothing loads a GL driver (with a
    // software one, tens of megabytes).
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").trimmed();
    const QByteArray ours = BrowserEngineFlags();
    if (!ours.isEmpty())
        flags += (flags.isEmpty() ? "" : " ") + ours;
    if (!flags.isEmpty())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}
