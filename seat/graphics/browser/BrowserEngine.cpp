#include "seat/graphics/browser/BrowserEngine.h"

#include <QByteArray>

const char* BrowserEngineFlags()
{
    // No GPU process and no GL (the engine draws in software), and one renderer for the one page.
    // The marquee is a page the program writes: it needs no network, so the engine gets none that a script
    // could reach, whatever way it finds to a peer connection. WebRTC may use UDP only through a proxy,
    // which the engine cannot do, so it sends no datagram; every TCP connection, to this machine's own
    // addresses too, must go through a proxy whose name resolves to nothing, as every name and address
    // does: no connection is made and no lookup leaves.
    return "--disable-gpu --renderer-process-limit=1 "
           "--force-webrtc-ip-handling-policy=disable_non_proxied_udp "
           "--proxy-server=socks5://nowhere.invalid --proxy-bypass-list=<-loopback> "
           "--host-resolver-rules=\"MAP * ~NOTFOUND\"";
}

void AddBrowserEngineFlags()
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").trimmed();
    const QByteArray ours = BrowserEngineFlags();
    if (flags.contains(ours))
        return;
    flags += (flags.isEmpty() ? "" : " ") + ours;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

void PrepareBrowserEngine()
{
    // The view's scene drawn in software and no GL in the windows at all: nothing loads a GL driver (with a
    // software one, tens of megabytes).
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    AddBrowserEngineFlags();
}
