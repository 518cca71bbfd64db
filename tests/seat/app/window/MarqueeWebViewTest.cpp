// The browser marquee, where the build has a browser: the page's own script runs, nothing else does, and
// nothing is fetched.
#ifdef SEAT_WEB_MARQUEE

#include "seat/app/window/MarqueeWebView.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "common/seat/MarqueePage.h"
#include "tests/support/WaitUntil.h"

TEST(MarqueeWebViewTest, OnlyThePagesOwnScriptRunsAndNothingIsFetched)
{
    QTcpServer remote;
    ASSERT_TRUE(remote.listen(QHostAddress::LocalHost, 0));
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(remote.serverPort());

    // What a fragment could carry if it got past the cleaning: the page's policy must stop it anyway.
    QString document = MarqueeDocument(QStringLiteral("<b>恭喜</b>"));
    document.replace(QStringLiteral("</body>"),
                     QStringLiteral("<script>document.title='injected'</script>"
                                    "<img src=\"%1a.png\" onerror=\"document.title='event'\">"
                                    "<link rel=stylesheet href=\"%1b.css\"></body>")
                         .arg(url));

    MarqueeWebView view;
    view.resize(148, 188);
    view.show();
    bool loaded = false;
    QObject::connect(view.Browser(), &QWebEngineView::loadFinished, &view, [&](bool ok) { loaded = ok; });
    view.ShowDocument(document);
    ASSERT_TRUE(WaitUntil([&] { return loaded; }, std::chrono::milliseconds(30000)));

    QString answer;
    const QString probe = QStringLiteral("document.title + '|' + document.getElementById('f').innerHTML.length + '|' + "
                                         "document.getElementById('e').textContent.indexOf('恭喜')");
    view.Browser()->page()->runJavaScript(probe, [&](const QVariant& value) { answer = value.toString(); });
    ASSERT_TRUE(WaitUntil([&] { return !answer.isEmpty(); }, std::chrono::milliseconds(10000)));
    const QStringList parts = answer.split(u'|');
    ASSERT_EQ(parts.size(), 3) << answer.toStdString();
    EXPECT_TRUE(parts[0].isEmpty()) << answer.toStdString(); // neither the script nor the attribute ran
    EXPECT_GT(parts[1].toInt(), 0) << answer.toStdString();  // the template's script copied the list
    EXPECT_EQ(parts[2], QStringLiteral("0"));
    RunEventsFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(remote.hasPendingConnections());
}

#endif
