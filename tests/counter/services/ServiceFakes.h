#pragma once

#include <functional>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "counter/services/speech/AnnouncementControls.h"
#include "counter/services/speech/NetworkSpeechService.h"
#include "counter/services/tray/TrayNotice.h"
#include "counter/services/waiting/WindowEvents.h"
#include "platform/media/SongPlayer.h"
#include "platform/media/SoundPlayer.h"
#include "platform/speech/LocalSpeechEngine.h"

// Fakes of the services' collaborators. The players and the local engine write what is done to them into
// one shared log, so a test sees the order of an announcement's steps.

// The announcement player: opens only existing files (unless refused), plays for `playPolls` state polls.
class FakeSoundPlayer final : public SoundPlayer
{
public:
    explicit FakeSoundPlayer(QStringList& log) : m_log(log) {}

    bool Open(const QString& path) override;
    void Close() override;
    bool Play(bool loop = false) override;
    void Stop() override;
    PlayerState State() override;
    void SetVolume(int volume) override;

    int playPolls = 0;            // State() reports Playing this many times after each Play
    QSet<QString> refusedFiles;   // paths Open fails on although they exist
    bool refusePlay = false;      // Play fails (a sound device that cannot start the file)
    std::function<void()> onPlay; // runs inside each Play
    QString openPath;             // the file held, empty when none
    int plays = 0;

    // Makes the player look busy with a sound of another announcement for `polls` state polls.
    void StartForeignSound(int polls);

private:
    QStringList& m_log;
    PlayerState m_state = PlayerState::Other;
    int m_pollsLeft = 0;
};

// The song player: logs volume changes and stops; its state is set by the test.
class FakeSongPlayer final : public SongPlayer
{
public:
    explicit FakeSongPlayer(QStringList& log) : m_log(log) {}

    bool Open(const QString&) override { return true; }
    void Close() override {}
    bool Play() override { return true; }
    bool PlayFrom(qint64) override { return true; }
    void TogglePause() override {}
    void Stop() override;
    PlayerState State() override { return state; }
    qint64 PositionMs() override { return 0; }
    int LengthSeconds() override { return 0; }
    void SetVolume(int volume) override;

    PlayerState state = PlayerState::Stopped;
    QList<int> volumes;

private:
    QStringList& m_log;
};

// The local engine: writes a small WAV for every text, or fails when told to.
class FakeLocalEngine final : public LocalSpeechEngine
{
public:
    explicit FakeLocalEngine(QStringList& log) : m_log(log) {}

    QStringList VoiceNames() const override { return voices; }
    bool SelectVoice(const QString&) override { return true; }
    void SetRate(int) override {}
    bool SynthesizeToFile(const QString& text, const QString& wavPath) override;

    QStringList voices{QStringLiteral("cmn"), QStringLiteral("en")};
    bool fail = false;
    QStringList texts; // every text synthesised, in order

private:
    QStringList& m_log;
};

// Waits that return at once and are only counted.
class FakeWindowEvents final : public WindowEvents
{
public:
    void ProcessPending() override
    {
        ++processed;
        if (onProcess)
            onProcess();
    }
    void WaitWithEvents(int milliseconds) override
    {
        waits.append(milliseconds);
        if (onWait)
            onWait();
    }
    bool Ending() const override { return ending; }

    bool ending = false; // the program is ending
    int processed = 0;
    QList<int> waits;
    std::function<void()> onWait;
    std::function<void()> onProcess;
};

// The settings page's controls as plain values.
class FakeControls final : public AnnouncementControls
{
public:
    struct Row
    {
        bool promptSwitch = true;
        QString sound;
        int count = 1;
    };

    bool NetworkEngineChosen() const override { return networkEngine; }
    int LocalVoiceIndex() const override { return localVoice; }
    int NetworkVoiceIndex() const override { return networkVoice; }
    int SpeedPosition() const override { return speed; }
    QString CacheFolder() const override { return cacheFolder; }
    int SongVolume() const override { return songVolume; }
    int DuckVolume() const override { return duckVolume; }
    bool PromptSwitch(PromptRow row) const override { return rows[static_cast<int>(row)].promptSwitch; }
    QString PromptSound(PromptRow row) const override { return rows[static_cast<int>(row)].sound; }
    int RepeatCount(PromptRow row) const override { return rows[static_cast<int>(row)].count; }
    bool AutoPlayApprovedSongs() const override { return autoPlaySongs; }
    void ListLocalVoices(const QStringList& names) override { listedVoices += names; }

    Row& RowOf(PromptRow row) { return rows[static_cast<int>(row)]; }

    bool networkEngine = false;
    int localVoice = 0;
    int networkVoice = 0;
    int speed = 10;
    QString cacheFolder;
    int songVolume = 100;
    int duckVolume = 5;
    Row rows[kPromptRowCount];
    bool autoPlaySongs = false;
    QStringList listedVoices;
};

// The tray icon: remembers what it was last given.
class FakeTrayIcon final : public TrayIconView
{
public:
    void ShowTrayIcon(TrayIconKind icon, const QString& toolTip) override
    {
        icons.append(icon);
        tip = toolTip;
    }

    QList<TrayIconKind> icons;
    QString tip;
};

// A network speech service that answers from a script and records its calls by name.
class ScriptedSpeechService final : public NetworkSpeechService
{
public:
    bool IsAvailable() override { return true; }
    std::function<int()> LoginCall(const QByteArray&, const QByteArray&, const QByteArray& params) override;
    int Logout() override;
    QByteArray SessionBegin(const QByteArray& params, int* error) override;
    int TextPut(const QByteArray& sessionId, const QByteArray& text, const QByteArray& params) override;
    NetworkSpeechLibrary::Audio AudioGet(const QByteArray& sessionId) override;
    int SessionEnd(const QByteArray& sessionId, const QByteArray& hints) override;

    int sessionBeginError = 0;
    int textPutError = 0;
    int audioError = 0;
    bool neverFinishes = false;
    QByteArray audio = "0123456789";
    QStringList calls;
};
