/*
 * Tracks which of the three pages is shown and keeps the status line text to match it. A page
 * switch records the page, emits PageShown, sets the page's fixed status text and, only while the
 * link is connected, asks the counter for the song or goods list. SelectPage always switches
 * again, so a new list is requested each time. ClickTab skips the page already shown.
 */
#include "seat/app/pages/PageNavigator.h"

#include "seat/app/pages/ServerLink.h"
#include "seat/app/pages/ShopPage.h"
#include "seat/app/pages/SongPage.h"

PageNavigator::PageNavigator(ServerLink& link, SongPage& songs, ShopPage& shop, QObject* parent)
    : QObject(parent), m_link(link), m_songs(songs), m_shop(shop)
{
}

PageNavigator::~PageNavigator() = default;

QString PageNavigator::PageStatusText(int page)
{
    switch (page) {
    case 1:
        return QStringLiteral("欢迎使用网吧Quillon");
    case 2:
        return QStringLiteral("在线点歌");
    case 3:
        return QStringLiteral("网吧购物");
    default:
        return {};
    }
}

void PageNavigator::SelectPage(int page)
{
    if (!IsPage(page))
        return;
    ShowPageContent(page);
}

void PageNavigator::ClickTab(int page)
{
    // ClickTab differs from SelectPage only here: clicking the marked tab sends no second list
    // request.
    if (!IsPage(page) || page == m_page)
        return;
    ShowPageContent(page);
}

void PageNavigator::ShowPageContent(int page)
{
    if (!IsPage(page))
        return;
    // Stored before PageShown is emitted, so any handler that reads CurrentPage sees the new page.
    m_page = page;
    emit PageShown(page);
    SetStatusText(PageStatusText(page));
    // While offline the page still switches and its status text still shows; only the list request
    // is skipped.
    if (!m_link.IsConnected())
        return;
    if (page == 2)
        m_songs.RequestSongList();
    else if (page == 3)
        m_shop.RequestGoodsList();
}

void PageNavigator::SetStatusText(const QString& text)
{
    m_statusText = text;
    emit StatusTextChanged(text);
}
