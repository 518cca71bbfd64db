#pragma once

#include <QObject>
#include <QString>

class ServerLink;
class ShopPage;
class SongPage;

// The three pages of the seat window (1 calls and messages, 2 songs, 3 shop), the marked navigation tab
// and the status line. Window thread only.
class PageNavigator final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageNavigator)

public:
    PageNavigator(ServerLink& link, SongPage& songs, ShopPage& shop, QObject* parent = nullptr);
    ~PageNavigator() override;

    // Marks the page's tab and shows the page, also when it is shown already (the list is asked again).
    // A number outside 1 to 3 changes nothing.
    void SelectPage(int page);
    // A click on a navigation tab: only a tab that is not marked yet switches.
    void ClickTab(int page);
    // The page switch proper: marquee, tab page, status line and, while connected, the page's list.
    void ShowPageContent(int page);
    void SetStatusText(const QString& text);

    int CurrentPage() const { return m_page; }
    bool MarqueeVisible() const { return m_page != 3; }
    const QString& StatusText() const { return m_statusText; }

    static QString PageStatusText(int page);
    static bool IsPage(int page) { return page >= 1 && page <= 3; }

signals:
    void PageShown(int page);
    void StatusTextChanged(const QString& text);

private:
    ServerLink& m_link;
    SongPage& m_songs;
    ShopPage& m_shop;
    int m_page = 1;
    QString m_statusText;
};
