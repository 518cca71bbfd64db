#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "seat/app/pages/SeatMessage.h"

class ServerLink;

// One row of the song list: the title, the duration text and the song id as the row's item number.
struct SongRow final
{
    QString title;
    QString duration;
    qint32 musicId = 0;
};

// The song page: the counter's song list, the fees, a request with an optional greeting and the counter's
// waiting time before the next request. Window thread only; the window mirrors the state it reports.
class SongPage final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SongPage)

public:
    explicit SongPage(ServerLink& link, QObject* parent = nullptr);
    ~SongPage() override;

    void SetTickInterval(int ms) { m_cooldownTimer.setInterval(ms); }

    // The quick greetings of 点歌祝福语.txt, read once at start.
    void LoadBlessingPhrases(const QString& path);

    // Customer actions.
    void RequestSongList();
    bool RequestSong();
    void SelectSong(int row); // -1: none
    void ToggleBlessing(bool ticked);
    void PickBlessingPhrase(int index);
    void SetGreeting(const QString& text) { m_greeting = text; }

    // Counter messages.
    void AddSongItem(const QByteArray& body);
    void ShowSongsClosed(const QString& text);
    void ShowSongPrices(const QByteArray& body);
    void OnSongCooldown(qint32 seconds);

    void SongCooldownTick();

    const QList<SongRow>& Songs() const { return m_songs; }
    int SelectedSong() const { return m_selected; }
    bool ListEnabled() const { return m_listEnabled; }
    const QString& Notice() const { return m_notice; }
    bool RequestEnabled() const { return m_requestEnabled; }
    const QString& RequestCaption() const { return m_requestCaption; }
    qint32 SongCooldown() const { return m_cooldown; }
    bool CooldownRunning() const { return m_cooldownTimer.isActive(); }
    bool GreetingTicked() const { return m_greetingTicked; }
    const QString& Greeting() const { return m_greeting; }
    // The items of the quick-greeting box, the header first when there are any.
    const QStringList& BlessingItems() const { return m_blessingItems; }
    int BlessingIndex() const { return m_blessingIndex; }

    static QString BlessingHeader();

signals:
    void SongsCleared();
    void SongAppended(const SongRow& row);
    // Anything else of the page changed: list enabled, notice, request button, greeting controls.
    void StateChanged();
    void StatusTextRequested(const QString& text);
    void MessageRequested(SeatMessageIcon icon, const QString& text);

private:
    void SetRequestEnabled(bool enabled);

    ServerLink& m_link;
    QList<SongRow> m_songs;
    QSet<QString> m_titleKeys;
    int m_selected = -1;
    bool m_listEnabled = true;
    QString m_notice;
    bool m_requestEnabled = true;
    QString m_requestCaption;
    qint32 m_cooldown = -1;
    QTimer m_cooldownTimer;
    bool m_greetingTicked = false;
    QString m_greeting;
    QStringList m_blessingItems;
    int m_blessingIndex = -1;
};
