/*
 * Stores the latest text the counter sent for each notice and emits a signal after each change.
 * m_popupOpen tracks the prize pop-up, so a new notice first closes the one that is shown.
 */
#include "seat/app/connection/SeatNotices.h"

#include "common/seat/MarqueePage.h"
#include "common/seat/SeatBodies.h"

SeatNotices::SeatNotices(QObject* parent) : QObject(parent) {}

SeatNotices::~SeatNotices() = default;

void SeatNotices::ShowWindowTitle(const QString& text)
{
    m_windowTitle = text;
    emit WindowTitleChanged(text);
}

void SeatNotices::ShowCafeNotice(const QString& text)
{
    m_cafeNotice = text;
    emit CafeNoticeChanged(text);
}

void SeatNotices::ShowNoticeHtml(const QString& fragment)
{
    m_marqueeDocument = ::MarqueeDocument(fragment);
    emit MarqueeChanged(m_marqueeDocument);
}

void SeatNotices::ShowNoticePopup(const QString& text)
{
    // An open pop-up is closed first, even when the new text fails to split, so an unreadable
    // notice still removes the old one.
    if (m_popupOpen) {
        m_popupOpen = false;
        emit PopupClosing();
    }
    const std::optional<PrizeNotice> notice = PrizeNotice::Split(text);
    // When PrizeNotice::Split rejects the text, no pop-up is left open and the three fields keep
    // their old values.
    if (!notice)
        return;
    m_prizeText = notice->prizeText;
    m_cafeName = notice->cafeName;
    m_time = notice->time;
    m_popupOpen = true;
    emit PopupOpening();
}

void SeatNotices::SetCafeName(const QString& text)
{
    // No signal is emitted, and the next prize notice overwrites this name with its own.
    m_cafeName = text;
}
