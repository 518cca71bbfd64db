#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QObject>
#include <QString>
#include <QVariant>

class QWidget;

// The web browser inside a browser host window ("AtlAxWin"): a view filling the window, locked down for
// what the seat shows in it. Pages come only from the program (an address it navigates to or a document
// it writes): the page cannot navigate, open windows or fetch anything, has no context menu, keeps nothing
// on disk and reads no files. Its own scripts run. Lives as long as its host window. Window thread only.
class BrowserHost final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BrowserHost)

public:
    // One event: its DISPID and arguments, the last argument first (element 0), as the event sink gets them.
    using EventSink = std::function<void(int32_t dispid, std::vector<QVariant>& arguments)>;

    // Whether this build has a browser at all.
    static bool Available();
    // The browser inside window; null when the build has none.
    static BrowserHost* Create(QWidget* window);
    // The browser of a host window, null when it has none.
    static BrowserHost* Of(QWidget* window);
    ~BrowserHost() override;

    void Navigate(const QString& url);
    // Replaces the page with the document; one too large for the engine (WrittenDocumentFits) empties it.
    void WriteDocument(const QString& html);
    // 0 forward, 1 back, 4 reload, 5 stop; the others do nothing here.
    void Command(int32_t index);
    bool Busy() const;
    int32_t ReadyState() const;
    QString Url() const;
    QString Title() const;
    bool SetTitle(const QString& title);
    // The HTML of the last page that finished loading.
    QString LastHtml() const;
    QWidget* View() const;
    void SetEventSink(EventSink sink);

    // What the host keeps for the automation properties it has no engine counterpart for.
    bool offline = false;
    bool silent = false;
    QString statusText;

private:
    explicit BrowserHost(QWidget* window);
    struct Engine;
    Engine* m_engine = nullptr;
};
