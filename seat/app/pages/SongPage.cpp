/*
 * Keeps the song page's state: the counter's song list (deduplicated by title), the fee notice,
 * the chosen song, the optional greeting, and the request button's caption and enabled state.
 * Customer actions send packets through the ServerLink or set fields, and counter messages fill
 * those fields in. Most changes end in StateChanged, so a view re-reads the getters. A timer,
 * ticking once a second by default, counts the counter's cooldown down and then re-enables the
 * button.
 */
#include "seat/app/pages/SongPage.h"

#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/protocol/SeatRecords.h"
#include "common/seat/SeatBodies.h"
#include "common/text/DurationText.h"
#include "seat/app/pages/PhraseFile.h"
#include "seat/app/pages/ServerLink.h"

namespace {

// The list finds a title regardless of the case of Latin letters, and only of those.
QString TitleKey(const QString& title)
{
    // Only A to Z are lowered: "Hello Ü" becomes "hello Ü".
    QString key = title;
    for (QChar& c : key) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return key;
}

QString RequestCaptionIdle()
{
    return QStringLiteral("点歌");
}

} // namespace

SongPage::SongPage(ServerLink& link, QObject* parent)
    : QObject(parent), m_link(link), m_requestCaption(RequestCaptionIdle())
{
    m_cooldownTimer.setObjectName(QStringLiteral("时钟2"));
    m_cooldownTimer.setInterval(1000);
    connect(&m_cooldownTimer, &QTimer::timeout, this, &SongPage::SongCooldownTick);
}

SongPage::~SongPage() = default;

QString SongPage::BlessingHeader()
{
    return QStringLiteral("------------===========选择快捷祝福语===========------------");
}

void SongPage::LoadBlessingPhrases(const QString& path)
{
    m_blessingItems.clear();
    for (const QString& line : ReadPhraseFile(path)) {
        if (!line.isEmpty())
            m_blessingItems.append(line);
    }
    // With phrases, index 0 is the header and the phrases start at 1; an empty file leaves the box
    // empty at index -1.
    if (!m_blessingItems.isEmpty())
        m_blessingItems.prepend(BlessingHeader());
    m_blessingIndex = m_blessingItems.isEmpty() ? -1 : 0;
    emit StateChanged();
}

void SongPage::RequestSongList()
{
    // The list is dropped only when the request went out; the button goes off either way until a
    // song is selected again.
    if (m_link.SendPacket(MsgSongList, {})) {
        m_songs.clear();
        m_titleKeys.clear();
        m_selected = -1;
        emit SongsCleared();
    }
    SetRequestEnabled(false);
}

void SongPage::AddSongItem(const QByteArray& body)
{
    m_listEnabled = true;
    const SongItem item = SongItem::Decode(body);
    // Items with a length of zero or less are skipped, and among titles equal under TitleKey only
    // the first stays: "Song" followed by "SONG" gives one row.
    if (item.seconds > 0) {
        const QString key = TitleKey(item.title);
        if (!m_titleKeys.contains(key)) {
            m_titleKeys.insert(key);
            m_songs.append({item.title, FormatDuration(item.seconds), item.musicId});
            emit SongAppended(m_songs.constLast());
        }
    }
    emit StateChanged();
}

void SongPage::ShowSongsClosed(const QString& text)
{
    m_listEnabled = false;
    m_notice = text;
    emit StateChanged();
}

void SongPage::ShowSongPrices(const QByteArray& body)
{
    const SongPrices prices = SongPrices::Decode(body);
    QString text = prices.songFee == 0 ? QStringLiteral("点歌免费")
                                       : QStringLiteral("点歌:￥") + QString::number(prices.songFee) + u'元';
    text += prices.greetingFee == 0 ? QStringLiteral(",祝福免费.")
                                    : QStringLiteral(",祝福:￥") + QString::number(prices.greetingFee) + u'元';
    // Taken once, now: later changes of the greeting do not update it.
    qint64 total = prices.songFee;
    // A song fee of 5 and a greeting fee of 2 give 总计 7 when the box is ticked and text is
    // present, and 5 otherwise; the notice gets the fees without the total.
    if (m_greetingTicked && !m_greeting.isEmpty())
        total += prices.greetingFee;
    m_notice = QStringLiteral("当前时段可点歌\r\n") + text;
    if (total == 0 && prices.greetingFee == 0)
        text += QStringLiteral(",欢迎点歌!");
    else
        text += QStringLiteral(",总计:￥") + QString::number(total) + u'元';
    emit StateChanged();
    emit StatusTextRequested(text);
}

void SongPage::OnSongCooldown(qint32 seconds)
{
    m_cooldown = seconds;
    m_cooldownTimer.start();
}

bool SongPage::RequestSong()
{
    if (m_selected < 0 || m_selected >= m_songs.size())
        return false;
    // Any countdown in progress is dropped; the button comes back with a new selection or when a
    // cooldown from the counter has run out.
    m_cooldown = -1;
    SetRequestEnabled(false);
    // The greeting travels only when the customer ticked 祝福语: an unticked box means no greeting.
    QByteArray body = Int32Body(m_songs.at(m_selected).musicId);
    if (m_greetingTicked)
        body += TextBody(m_greeting);
    if (!m_link.SendPacket(MsgSongRequest, body)) {
        SetRequestEnabled(true);
        return false;
    }
    // The tick stays, so the next request carries whatever text is typed by then.
    m_greeting.clear();
    emit StateChanged();
    return true;
}

void SongPage::SongCooldownTick()
{
    if (m_cooldown >= 0) {
        // OnSongCooldown(3) shows 3, 2, 1 and 0 on four ticks, and the fifth tick restores the
        // idle caption.
        m_requestCaption = QStringLiteral("点歌(") + QString::number(m_cooldown) + QStringLiteral(")s");
        --m_cooldown;
    } else {
        m_requestCaption = RequestCaptionIdle();
        // Without a chosen song the timer goes on until one is chosen.
        if (!m_songs.isEmpty() && m_selected >= 0) {
            m_requestEnabled = true;
            m_cooldownTimer.stop();
        }
    }
    emit StateChanged();
}

void SongPage::SelectSong(int row)
{
    m_selected = (row >= 0 && row < m_songs.size()) ? row : -1;
    SetRequestEnabled(m_selected >= 0);
}

void SongPage::ToggleBlessing(bool ticked)
{
    if (!m_listEnabled) {
        emit MessageRequested(SeatMessageIcon::Warning, QStringLiteral("当前时段不可点歌!详情请看点歌通知!"));
        // The tick is forced off while the list is closed; StateChanged lets the view uncheck the
        // box.
        ticked = false;
    }
    m_greetingTicked = ticked;
    emit StateChanged();
}

void SongPage::PickBlessingPhrase(int index)
{
    // Index 0 is the header; it, indexes past the end, and picks made while the box is unticked
    // are all ignored.
    if (!m_greetingTicked || index <= 0 || index >= m_blessingItems.size())
        return;
    m_greeting = m_blessingItems.at(index);
    // The index goes back to the header, so picking the same phrase next time changes the box's
    // index again.
    m_blessingIndex = 0;
    emit StateChanged();
}

void SongPage::SetRequestEnabled(bool enabled)
{
    m_requestEnabled = enabled;
    emit StateChanged();
}
