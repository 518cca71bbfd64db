// The hosted browser: pages come from the program only, each written document replaces the page, the
// marquee's own script runs, and nothing leaves the process.
#include "seat/graphics/windows/BrowserControl.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QWidget>

#include "common/GbkCodec.h"
#include "common/seat/MarqueePage.h"
#include "seat/graphics/browser/BrowserHost.h"
#include "seat/graphics/browser/BrowserModule.h"
#include "seat/graphics/windows/ControlMaps.h"
#include "seat/graphics/windows/ControlWindows.h"
#include "tests/support/WaitUntil.h"

#ifdef SEAT_WEB_BROWSER
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

namespace {

using namespace std::chrono_literals;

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

    // Writes the document and waits until the browser has shown it.
    bool Show(const QString& html)
    {
        browser.SetDocumentCompleteHandler(&Completed);
        const int before = g_completed;
        browser.WriteDocument(Gbk::Encode(html));
        return WaitUntil([&] { return g_completed > before && browser.GetReadyState() == 4; }, 30s);
    }

    // The page's HTML once it holds (or lacks) a marker.
    bool WaitForHtml(const QByteArray& marker, bool present)
    {
        return WaitUntil(
            [&] {
                return browser.GetDocumentHtml().contains(marker) == present && !browser.GetDocumentHtml().isEmpty();
            },
            30s);
    }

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
    EXPECT_TRUE(WaitUntil([&] { return browser.GetLocationUrl() == "about:blank"; }, 30s));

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

    // A page above the engine's limit is cleared, not left half shown.
    const QString huge = QStringLiteral("<html><body>big") + QString(BrowserHost::MaxDocumentBytes(), u'x') +
                         QStringLiteral("</body></html>");
    ASSERT_TRUE(Show(huge));
    ASSERT_TRUE(WaitForHtml("second", false));
    EXPECT_FALSE(browser.GetDocumentHtml().contains("big"));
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
    RunEventsFor(1500ms);
    EXPECT_TRUE(browser.GetDocumentHtml().contains("stay"));
    EXPECT_FALSE(browser.GetLocationUrl().startsWith("http"));
    EXPECT_FALSE(remote.hasPendingConnections());
    EXPECT_FALSE(remote.waitForNewConnection(200));
    // The program's handler heard of the attempts it could not allow.
    const auto heard = [&](const char* path) {
        return std::any_of(g_navigations.begin(), g_navigations.end(), [&](const QByteArray& u) {
            return u == (url + QString::fromLatin1(path)).toLatin1();
        });
    };
    EXPECT_TRUE(heard("a"));
}

#ifdef SEAT_WEB_BROWSER
TEST_F(BrowserControlBrowserTest, TheMarqueesOwnScriptRunsAndNoOtherDoes)
{
    ASSERT_TRUE(browser.CreateBrowser(&parent, QByteArray("about:blank"), 467, 196, 148, 188, 0, 392));
    QString document = MarqueeDocument(QStringLiteral("<b>恭喜</b>"));
    document.replace(QStringLiteral("</body>"),
                     QStringLiteral("<script>document.title='injected'</script>"
                                    "<img src=x onerror=\"document.title='event'\"></body>"));
    ASSERT_TRUE(Show(document));
    auto* view = qobject_cast<QWebEngineView*>(browser.BrowserView());
    ASSERT_NE(view, nullptr);
    QString answer;
    view->page()->runJavaScript(
        QStringLiteral("document.title + '|' + document.getElementById('f').innerHTML.length + '|' + "
                       "document.getElementById('e').textContent.indexOf('恭喜')"),
        [&](const QVariant& value) { answer = value.toString(); });
    ASSERT_TRUE(WaitUntil([&] { return !answer.isEmpty(); }, 10s));
    const QStringList parts = answer.split(u'|');
    ASSERT_EQ(parts.size(), 3) << answer.toStdString();
    EXPECT_TRUE(parts[0].isEmpty()) << answer.toStdString(); // neither the script nor the attribute ran
    EXPECT_GT(parts[1].toInt(), 0) << answer.toStdString();  // the template's script copied the list
    EXPECT_EQ(parts[2], QStringLiteral("0"));
}
#endif

} // namespace
