// The browser host over Qt WebEngine.
#include "seat/graphics/browser/BrowserHost.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineHistoryItem>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QWidget>

#include "seat/graphics/browser/BrowserEngine.h"
#include "seat/graphics/browser/BrowserModule.h"
#include "seat/graphics/browser/WrittenDocument.h"

namespace {

constexpr char HostProperty[] = "cafeBrowserHost";

// Every request leaves only for the page the program itself asked for; a written document needs none.
class ProgramRequestsOnly final : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    QUrl allowed;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        // A written document arrives as a data: address; about:blank is the empty page.
        const QString scheme = info.requestUrl().scheme();
        const bool programPage = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame &&
                                 (info.requestUrl() == allowed || scheme == u"data" || scheme == u"about");
        if (!programPage)
            info.block(true);
    }
};

// The page follows the program's navigations only: links, scripts, redirects, forms and frames go nowhere,
// and no window opens. Before each refusal the program's handlers may look (BeforeNavigate2, NewWindow3).
class LockedPage final : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

    // The address of the navigation the program started last and the engine has not begun yet. Only a
    // navigation to it is the program's: a page's own navigation never takes its place, even when the
    // program's navigation never comes (an address the engine refuses).
    QUrl programNavigation;
    BrowserHost::EventSink* sink = nullptr;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        int16_t cancel = 0;
        if (sink && *sink) {
            std::vector<QVariant> arguments{
                QVariant::fromValue(reinterpret_cast<qlonglong>(&cancel)), // cancel flag
                QVariant(),                                                // headers
                QVariant(),                                                // post data
                QVariant(QString()),                                       // target frame
                QVariant(0),                                               // flags
                QVariant(url.toString()),                                  // url
                QVariant(qlonglong(0)),                                    // the browser's dispatch
            };
            (*sink)(BrowserEvent::BeforeNavigate2, arguments);
        }
        if (!isMainFrame || programNavigation.isEmpty() || url != programNavigation)
            return false;
        programNavigation.clear();
        return cancel == 0;
    }

    QWebEnginePage* createWindow(WebWindowType) override
    {
        if (sink && *sink) {
            int16_t cancel = 0;
            qlonglong dispatch = 0;
            std::vector<QVariant> arguments{
                QVariant(QString()),
                QVariant(QString()),
                QVariant(0),
                QVariant::fromValue(reinterpret_cast<qlonglong>(&cancel)),
                QVariant::fromValue(reinterpret_cast<qlonglong>(&dispatch)),
            };
            (*sink)(BrowserEvent::NewWindow3, arguments);
        }
        return nullptr;
    }

    // A page's script errors are the page's business, not news for the seat's output.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
};

} // namespace

struct BrowserHost::Engine
{
    QWebEngineProfile* profile = nullptr;
    ProgramRequestsOnly* requests = nullptr;
    LockedPage* page = nullptr;
    QWebEngineView* view = nullptr;
    bool loading = false;
    bool loadedOnce = false;
    QString html;
    EventSink sink;
};

bool BrowserHost::Available()
{
    return true;
}

BrowserHost* BrowserHost::Create(QWidget* window)
{
    return window ? new BrowserHost(window) : nullptr;
}

BrowserHost* BrowserHost::Of(QWidget* window)
{
    return window ? qobject_cast<BrowserHost*>(window->property(HostProperty).value<QObject*>()) : nullptr;
}

BrowserHost::BrowserHost(QWidget* window) : QObject(window), m_engine(new Engine)
{
    window->setProperty(HostProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    Engine& e = *m_engine;
    // The engine starts with the first profile: it must find our flags then, peer connections closed among
    // them (the program's main has set them already; a test has not).
    AddBrowserEngineFlags();
    // Off the record: no cache, cookies or storage on disk; the interceptor sees only this browser.
    e.profile = new QWebEngineProfile(this);
    e.profile->setHttpCacheType(QWebEngineProfile::NoCache);
    e.profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    e.profile->setSpellCheckEnabled(false);
    e.requests = new ProgramRequestsOnly(e.profile);
    e.profile->setUrlRequestInterceptor(e.requests);
    e.page = new LockedPage(e.profile, this);
    e.page->sink = &e.sink;
    QWebEngineSettings* settings = e.page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    settings->setAttribute(QWebEngineSettings::Accelerated2dCanvasEnabled, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);

    e.view = new QWebEngineView(window);
    e.view->setPage(e.page);
    e.view->setContextMenuPolicy(Qt::NoContextMenu);
    e.view->setAcceptDrops(false);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(e.view);

    const auto emitEvent = [this](int32_t dispid, std::vector<QVariant> arguments) {
        if (m_engine->sink)
            m_engine->sink(dispid, arguments);
    };
    connect(e.page, &QWebEnginePage::loadStarted, this, [this, emitEvent] {
        m_engine->loading = true;
        emitEvent(BrowserEvent::DownloadBegin, {});
    });
    connect(e.page, &QWebEnginePage::loadProgress, this, [emitEvent](int progress) {
        emitEvent(BrowserEvent::ProgressChange, {QVariant(100), QVariant(progress)});
    });
    connect(e.page, &QWebEnginePage::loadFinished, this, [this, emitEvent](bool) {
        m_engine->loading = false;
        m_engine->loadedOnce = true;
        emitEvent(BrowserEvent::DownloadComplete, {});
        emitEvent(BrowserEvent::DocumentComplete, {QVariant(Url()), QVariant(qlonglong(0))});
        m_engine->page->toHtml([self = QPointer<BrowserHost>(this)](const QString& html) {
            if (self)
                self->m_engine->html = html;
        });
    });
    connect(e.page, &QWebEnginePage::titleChanged, this, [emitEvent](const QString& title) {
        emitEvent(BrowserEvent::TitleChange, {QVariant(title)});
    });
    connect(e.page, &QWebEnginePage::linkHovered, this, [emitEvent](const QString& url) {
        emitEvent(BrowserEvent::StatusTextChange, {QVariant(url)});
    });
    connect(e.page, &QWebEnginePage::urlChanged, this, [this, emitEvent] {
        // CSC_NAVIGATEFORWARD 1 and CSC_NAVIGATEBACK 2 with whether each can be done now.
        const QWebEngineHistory* history = m_engine->page->history();
        emitEvent(BrowserEvent::CommandStateChange, {QVariant(history->canGoForward() ? -1 : 0), QVariant(1)});
        emitEvent(BrowserEvent::CommandStateChange, {QVariant(history->canGoBack() ? -1 : 0), QVariant(2)});
    });
}

BrowserHost::~BrowserHost()
{
    // The view before its page, the page before its profile.
    delete m_engine->view;
    delete m_engine->page;
    delete m_engine->profile;
    delete m_engine;
}

void BrowserHost::Navigate(const QString& url)
{
    const QUrl address = QUrl::fromUserInput(url);
    m_engine->requests->allowed = address;
    m_engine->page->programNavigation = address;
    m_engine->page->load(address);
}

void BrowserHost::WriteDocument(const QString& html)
{
    m_engine->requests->allowed = QUrl();
    // A document too large for the engine replaces the page all the same: with an empty one, as an opened
    // document would be, rather than leaving the old page in its place.
    const QString shown = WrittenDocumentFits(html) ? html : QString();
    m_engine->page->programNavigation = WrittenDocumentAddress(shown);
    m_engine->page->setHtml(shown, QUrl(QStringLiteral("about:blank")));
}

void BrowserHost::Command(int32_t index)
{
    QWebEnginePage* page = m_engine->page;
    switch (index) {
    case 0:
        if (page->history()->canGoForward()) {
            m_engine->page->programNavigation = page->history()->forwardItem().url();
            page->triggerAction(QWebEnginePage::Forward);
        }
        break;
    case 1:
        if (page->history()->canGoBack()) {
            m_engine->page->programNavigation = page->history()->backItem().url();
            page->triggerAction(QWebEnginePage::Back);
        }
        break;
    case 4:
        m_engine->page->programNavigation = page->url();
        page->triggerAction(QWebEnginePage::Reload);
        break;
    case 5:
        page->triggerAction(QWebEnginePage::Stop);
        break;
    default:
        break;
    }
}

bool BrowserHost::Busy() const
{
    return m_engine->loading;
}

int32_t BrowserHost::ReadyState() const
{
    // READYSTATE_UNINITIALIZED 0, LOADING 1, COMPLETE 4.
    if (m_engine->loading)
        return 1;
    return m_engine->loadedOnce ? 4 : 0;
}

QString BrowserHost::Url() const
{
    return m_engine->page->url().toString();
}

QString BrowserHost::Title() const
{
    return m_engine->page->title();
}

bool BrowserHost::SetTitle(const QString& title)
{
    // In a world of its own, so that the page's policy on scripts does not apply to the program's write.
    const QString literal =
        QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{title}).toJson(QJsonDocument::Compact));
    m_engine->page->runJavaScript(QStringLiteral("document.title = %1[0];").arg(literal),
                                  QWebEngineScript::ApplicationWorld);
    return true;
}

QString BrowserHost::LastHtml() const
{
    return m_engine->html;
}

QWidget* BrowserHost::View() const
{
    return m_engine->view;
}

void BrowserHost::SetEventSink(EventSink sink)
{
    m_engine->sink = std::move(sink);
}
