#include "seat/app/window/MarqueeWebView.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {

// Nothing leaves the page: only the document itself (a data: URL) and about:blank load.
class BlockRemoteRequests final : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != u"data" && scheme != u"about")
            info.block(true);
    }
};

// The page shows what it is given and follows no link.
class MarqueePage final : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        Q_UNUSED(isMainFrame);
        return type == NavigationTypeTyped || url.scheme() == u"data" || url.scheme() == u"about";
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    // The policy's refusals are expected, not news for the seat's output.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
};

} // namespace

MarqueeWebView::MarqueeWebView(QWidget* parent) : MarqueeView(parent)
{
    // A profile of its own, kept in memory: no cache or cookies on disk, and the interceptor sees only
    // this page.
    m_profile = new QWebEngineProfile(this);
    m_profile->setUrlRequestInterceptor(new BlockRemoteRequests(m_profile));
    m_page = new MarqueePage(m_profile, this);
    QWebEngineSettings* settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true); // the page's own scroll script
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);

    m_view = new QWebEngineView(this);
    m_view->setPage(m_page);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setUrl(QUrl(QStringLiteral("about:blank")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

MarqueeWebView::~MarqueeWebView()
{
    // The view before its page, the page before its profile.
    delete m_view;
    delete m_page;
}

void MarqueeWebView::ShowDocument(const QString& document)
{
    m_view->setHtml(document, QUrl(QStringLiteral("about:blank")));
}
