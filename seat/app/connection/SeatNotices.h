#pragma once

#include <QObject>
#include <QString>

// What the counter shows on the seat outside the pages: the window caption, the café notice, the winners'
// marquee and the prize pop-up with its three lines. Window thread only.
class SeatNotices final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeatNotices)

public:
    explicit SeatNotices(QObject* parent = nullptr);
    ~SeatNotices() override;

    void ShowWindowTitle(const QString& text);
    void ShowCafeNotice(const QString& text);
    void ShowNoticeHtml(const QString& fragment);
    void ShowNoticePopup(const QString& text);
    void SetCafeName(const QString& text);
    // The pop-up window closed itself (its close button).
    void OnPopupClosed() { m_popupOpen = false; }

    const QString& WindowTitle() const { return m_windowTitle; }
    const QString& CafeNotice() const { return m_cafeNotice; }
    // The whole marquee document, the counter's fragment cleaned; empty before the first list arrives.
    const QString& MarqueeDocument() const { return m_marqueeDocument; }
    const QString& NoticePrizeText() const { return m_prizeText; }
    const QString& NoticeCafeName() const { return m_cafeName; }
    const QString& NoticeTime() const { return m_time; }
    bool PopupOpen() const { return m_popupOpen; }

signals:
    void WindowTitleChanged(const QString& title);
    void CafeNoticeChanged(const QString& text);
    void MarqueeChanged(const QString& document);
    void PopupClosing();
    void PopupOpening();

private:
    QString m_windowTitle;
    QString m_cafeNotice;
    QString m_marqueeDocument;
    QString m_prizeText;
    QString m_cafeName;
    QString m_time;
    bool m_popupOpen = false;
};
