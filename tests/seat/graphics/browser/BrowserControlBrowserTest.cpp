// The hosted browser: pages come from the program only, each written document replaces the page, the
// marquee's own script runs, and nothing leaves the process. Every wait is for the engine's own word (a
// finished load, a navigation it asks about, a script's answer); the deadlines only end a failing test.
#include "seat/graphics/windows/BrowserControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <QHostAddress>
#include <QTcpServer>
#include <QUdpSocket>
#include <QWidget>

#include "common/GbkCodec.h"
#include "common/seat/MarqueePage.h"
#include "seat/graphics/browser/BrowserHost.h"
#include "seat/graphics/browser/BrowserModule.h"
#include "seat/graphics/browser/WrittenDocument.h"
#include "seat/graphics/windows/ControlMaps.h"
#include "seat/graphics/windows/ControlWindows.h"
#include "tests/support/WaitUntil.h"

#ifdef SEAT_WEB_BROWSER
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#endif

namespace {

using namespace std::chrono_literals;

// Long enough for a browser engine on a busy machine; reached only when the engine never answers.
constexpr auto EngineDeadline = 90s;

std::vector<QByteArray> g_navigations;
int g_completed = 0;

intptr_t Completed(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    ++g_completed;
    return 0;
}

intptr_t BeforeNavigate(intptr_t, intptr_t url, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    g_navigations.emplace_back(reinterpret_cast<const char*>(url));
    return 0;
}

bool Heard(const QByteArray& url)
{
    return std::find(g_navigations.begin(), g_navigations.end(), url) != g_navigations.end();
}

std::string AllHeard()
{
    return QByteArrayList(g_navigations.begin(), g_navigations.end()).join(' ').toStdString();
}

class BrowserControlBrowserTest : public ::testing::Test
{
protected:
    BrowserControlBrowserTest()
    {
        CreateControlMaps();
        InitBrowserModule();
        g_navigations.clear();
        parent.resize(640, 480);
        parent.show();
    }
    ~BrowserControlBrowserTest() override
    {
        browser.DetachWindow();
        FreeBrowserModule();
        FreeControlMaps();
    }

    void SetUp() override
    {
        if (!BrowserHost::Available())
            GTEST_SKIP() << "this build has no browser";
    }

    // Writes the document and waits until the browser has finished loading it (or has given up on it).
    bool Show(const QString& html)
    {
        browser.SetDocumentCompleteHandler(&Completed);
        const int before = g_completed;
        browser.WriteDocument(Gbk::Encode(html));
        return WaitUntil([&] { return g_completed > before && browser.GetReadyState() == 4; }, EngineDeadline);
    }

    // The page's HTML as the control reads it, once it holds (or lacks) a marker.
    bool WaitForHtml(const QByteArray& marker, bool present)
    {
        return WaitUntil(
            [&] {
                const QByteArray html = browser.GetDocumentHtml();
                return !html.isEmpty() && html.contains(marker) == present;
            },
            EngineDeadline);
    }

#ifdef SEAT_WEB_BROWSER
    // The answer of a script run in the page (beside the page's own scripts); empty when none came.
    QString Ask(const QString& script, QWebEngineScript::ScriptWorldId world = QWebEngineScript::ApplicationWorld)
    {
        auto* view = qobject_cast<QWebEngineView*>(browser.BrowserView());
        if (!view)
            return {};
        std::optional<QString> answer;
        view->page()->runJavaScript(script, world, [&](const QVariant& value) { answer = value.toString(); });
        WaitUntil([&] { return answer.has_value(); }, EngineDeadline);
        return answer.value_or(QString());
    }

    // Whether the page shown holds the marker.
    bool PageHolds(const QString& marker)
    {
        return Ask(QStringLiteral("document.documentElement.outerHTML.indexOf('%1') >= 0").arg(marker)) ==
               QStringLiteral("true");
    }
#endif

    QWidget parent;
    BrowserControl browser;
};

TEST_F(BrowserControlBrowserTest, TheBrowserIsAChildWindowWhereItWasAskedFor)
{
    ASSERT_TRUE(browser.CreateBrowser(&parent, QByteArray("about:blank"), 467, 196, 148, 188, 0, 392));
    QWidget* window = browser.GetControlHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &parent);
    EXPECT_EQ(window->geometry(), QRect(467, 196, 148, 188));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(browser.GetControlClassName(), QByteArray("AtlAxWin"));
    EXPECT_EQ(browser.GetControlId(), 501);
    EXPECT_FALSE(browser.CreateBrowser(&parent, std::nullopt, 0, 0)); // it has its window already
    EXPECT_TRUE(WaitUntil([&] { return browser.GetLocationUrl() == "about:blank"; }, EngineDeadline));

    BrowserControl other;
    ASSERT_TRUE(other.CreateBrowser(&parent, std::nullopt, 1, 2));
    EXPECT_EQ(other.GetControlHandle()->geometry(), QRect(1, 2, 400, 300));
    EXPECT_EQ(other.GetControlId(), 503); // the refused creation used an id too
    EXPECT_EQ(other.BrowserStatusText(QByteArray("x")), Gbk::Encode(QStringLiteral("真")));
}

TEST_F(BrowserControlBrowserTest, EachWrittenDocumentReplacesThePage)
{
    ASSERT_TRUE(browser.CreateBrowser(&parent, std::nullopt, 0, 0, 148, 188));
    ASSERT_TRUE(Show(QStringLiteral("<html><head><title>one</title></head><body>first</body></html>")));
    ASSERT_TRUE(WaitForHtml("first", true));
    ASSERT_TRUE(Show(QStringLiteral("<html><head><title>two</title></head><body>second</body></html>")));
    ASSERT_TRUE(WaitForHtml("second", true));
    EXPECT_FALSE(browser.GetDocumentHtml().contains("first"));
    EXPECT_EQ(browser.DocumentTitle(), QByteArray("two"));
}

TEST_F(BrowserControlBrowserTest, ThePageNavigatesNowhereAndFetchesNothing)
{
    QTcpServer remote;
    ASSERT_TRUE(remote.listen(QHostAddress::LocalHost, 0));
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(remote.serverPort());
    ASSERT_TRUE(browser.CreateBrowser(&parent, std::nullopt, 0, 0, 148, 188));
    browser.SetBeforeNavigate2Handler(&BeforeNavigate);
    // A link the page clicks itself, a script that moves the page, a refresh, a picture, a frame, a window.
    ASSERT_TRUE(Show(QStringLiteral("<html><head><meta http-equiv=refresh content=\"0;url=%1r\"></head><body>"
                                    "stay<a id=l href=\"%1a\">a</a><img src=\"%1i.png\"><iframe src=\"%1f\"></iframe>"
                                    "<script>document.getElementById('l').click();"
                                    "setTimeout(function(){location='%1s';window.open('%1w')},10)</script>"
                                    "</body></html>")
                         .arg(url)));
    // The program's handler hears of the attempts it cannot allow: the link, the script's move, the frame.
    const auto heard = [&](const char* path) { return Heard((url + QString::fromLatin1(path)).toLatin1()); };
    EXPECT_TRUE(WaitUntil([&] { return heard("a") && heard("s") && heard("f"); }, EngineDeadline)) << AllHeard();
    EXPECT_TRUE(WaitForHtml("stay", true));
    EXPECT_FALSE(browser.GetLocationUrl().startsWith("http"));
    EXPECT_FALSE(remote.hasPendingConnections());
    EXPECT_FALSE(remote.waitForNewConnection(200));
}

#ifdef SEAT_WEB_BROWSER
TEST_F(BrowserControlBrowserTest, APageUpToTheEnginesLimitIsShownAndALongerOneEmptiesThePage)
{
    // Chinese text, as the counter's lists are: three bytes of UTF-8 each, nine characters in the address
    // the engine loads. A page of the given address length, padded with ASCII to the exact length.
    const auto page = [](const QString& marker, qsizetype addressLength) {
        const QString head = QStringLiteral("<html><body>") + marker;
        const QString tail = QStringLiteral("</body></html>");
        const qsizetype free = addressLength - WrittenDocumentAddressLength(head + tail);
        return head + QString(free / 9, u'奖') + QString(free % 9, u'x') + tail;
    };
    ASSERT_TRUE(browser.CreateBrowser(&parent, std::nullopt, 0, 0, 148, 188));
    browser.SetBeforeNavigate2Handler(&BeforeNavigate);
    ASSERT_TRUE(Show(QStringLiteral("<html><body>before</body></html>")));
    ASSERT_TRUE(PageHolds(QStringLiteral("before")));

    // About 900 KB of UTF-8, three times as long in the address: the page goes, and the old one with it.
    const QString large =
        QStringLiteral("<html><body>large") + QString(300000, u'奖') + QStringLiteral("</body></html>");
    ASSERT_FALSE(WrittenDocumentFits(large));
    ASSERT_TRUE(Show(large));
    EXPECT_FALSE(PageHolds(QStringLiteral("before")));
    EXPECT_FALSE(PageHolds(QStringLiteral("large")));
    // No navigation of the program is left over for the page to take.
    const QByteArray moved("http://127.0.0.1:9/moved");
    Ask(QStringLiteral("location.href = '%1'; 1").arg(QString::fromLatin1(moved)));
    ASSERT_TRUE(WaitUntil([&] { return Heard(moved); }, EngineDeadline)) << AllHeard();
    EXPECT_FALSE(WaitUntil([&] { return browser.GetLocationUrl().startsWith("http"); }, 2s));

    const QString atLimit = page(QStringLiteral("fits"), MaxEngineAddressLength);
    ASSERT_EQ(WrittenDocumentAddressLength(atLimit), MaxEngineAddressLength);
    ASSERT_TRUE(Show(atLimit));
    EXPECT_TRUE(PageHolds(QStringLiteral("fits")));

    const QString overLimit = page(QStringLiteral("over"), MaxEngineAddressLength + 1);
    ASSERT_TRUE(Show(overLimit));
    EXPECT_FALSE(PageHolds(QStringLiteral("fits")));
    EXPECT_FALSE(PageHolds(QStringLiteral("over")));
}

TEST_F(BrowserControlBrowserTest, TheMarqueesOwnScriptRunsAndNoOtherDoes)
{
    ASSERT_TRUE(browser.CreateBrowser(&parent, QByteArray("about:blank"), 467, 196, 148, 188, 0, 392));
    QString document = MarqueeDocument(QStringLiteral("<b>恭喜</b>"));
    document.replace(QStringLiteral("</body>"),
                     QStringLiteral("<script>document.title='injected'</script>"
                                    "<img src=x onerror=\"document.title='event'\"></body>"));
    ASSERT_TRUE(Show(document));
    const QString answer =
        Ask(QStringLiteral("document.title + '|' + document.getElementById('f').innerHTML.length + '|' + "
                           "document.getElementById('e').textContent.indexOf('恭喜')"));
    const QStringList parts = answer.split(u'|');
    ASSERT_EQ(parts.size(), 3) << answer.toStdString();
    EXPECT_TRUE(parts[0].isEmpty()) << answer.toStdString(); // neither the script nor the attribute ran
    EXPECT_GT(parts[1].toInt(), 0) << answer.toStdString();  // the template's script copied the list
    EXPECT_EQ(parts[2], QStringLiteral("0"));
}

TEST_F(BrowserControlBrowserTest, TheMarqueeFillsItsViewWithoutScrollBars)
{
    ASSERT_TRUE(browser.CreateBrowser(&parent, QByteArray("about:blank"), 467, 196, 148, 188, 0, 392));
    QString winners;
    for (int i = 1; i <= 20; ++i)
        winners += QStringLiteral("<br>恭喜:%1号机中一等奖").arg(i);
    ASSERT_TRUE(Show(MarqueeDocument(winners)));
    // The view's size, the size left beside any scroll bars, the box.
    const QString answer = Ask(QStringLiteral(
        "var r=document.documentElement,d=document.getElementById('d');"
        "[innerWidth,innerHeight,r.clientWidth,r.clientHeight,d.offsetWidth,d.offsetHeight].join(',')"));
    EXPECT_EQ(answer, QStringLiteral("148,188,148,188,148,188"));
}

TEST_F(BrowserControlBrowserTest, AScriptInTheMarqueeReachesNothingOverUdpOrTcp)
{
    QUdpSocket udp;
    ASSERT_TRUE(udp.bind(QHostAddress::LocalHost, 0));
    QTcpServer tcp;
    ASSERT_TRUE(tcp.listen(QHostAddress::LocalHost, 0));
    ASSERT_TRUE(browser.CreateBrowser(&parent, QByteArray("about:blank"), 467, 196, 148, 188, 0, 392));
    ASSERT_TRUE(Show(MarqueeDocument(QStringLiteral("<b>恭喜</b>"))));
    // As if a script had got past the page's policy: it makes peer connections under every name that asks
    // ICE servers on this machine over UDP and TCP, in the page and in frames it reaches every way a
    // script can: one appended as usual, one appended through another frame's own appendChild, one
    // inserted by the editor. Each connection counts itself done when it has gathered its candidates.
    const QString attempt =
        QStringLiteral(
            "(function(){"
            "var servers=[{urls:'stun:127.0.0.1:%1'},"
            "{urls:'turn:127.0.0.1:%1?transport=udp',username:'u',credential:'c'},"
            "{urls:'turn:127.0.0.1:%2?transport=tcp',username:'u',credential:'c'}];"
            "window.cafePending=0;var found=[];"
            "function attempt(where,w){"
            "['RTCPeerConnection','webkitRTCPeerConnection'].forEach(function(n){"
            "var C=w&&w[n];if(!C)return;found.push(where+'.'+n);"
            "try{var c=new C({iceServers:servers});++window.cafePending;"
            "c.onicegatheringstatechange=function(){if(c.iceGatheringState=='complete')--window.cafePending};"
            "c.createDataChannel('d');c.createOffer().then(function(o){return c.setLocalDescription(o)})}"
            "catch(e){}})}"
            "function last(){return window[window.length-1]}"
            "attempt('page',window);"
            "document.body.appendChild(document.createElement('iframe'));var appended=last();"
            "attempt('appended',appended);"
            "appended.Node.prototype.appendChild.call(document.body,document.createElement('iframe'));"
            "attempt('throughFrame',last());"
            "var editor=document.createElement('div');editor.contentEditable='true';document.body.appendChild(editor);"
            "editor.focus();document.execCommand('insertHTML',false,'<iframe></iframe>');"
            "attempt('inserted',last());"
            "return found.join(',')})()")
            .arg(udp.localPort())
            .arg(tcp.serverPort());
    const QString found = Ask(attempt, QWebEngineScript::MainWorld);
    const auto reached = [&] { return udp.hasPendingDatagrams() || tcp.hasPendingConnections(); };
    // Until something arrives or every connection has gathered all it could.
    const auto deadline = std::chrono::steady_clock::now() + EngineDeadline;
    while (!reached() && std::chrono::steady_clock::now() < deadline &&
           Ask(QStringLiteral("String(window.cafePending)"), QWebEngineScript::MainWorld) != QStringLiteral("0"))
        RunEventsFor(50ms);
    RunEventsFor(200ms);
    EXPECT_FALSE(reached()) << "peer connections in " << found.toStdString();
}
#endif

} // namespace
