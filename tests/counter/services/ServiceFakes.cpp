/*
 * Implements the fakes declared alongside it. The sound players, the song player and the local
 * engine each add one line per call to the shared log, and name files by their bare file name. The
 * scripted speech service records each call's name and answers from its public fields. The sound
 * player's state moves from Playing to Stopped only when State() is polled, so a test sets
 * playPolls before Play to decide how long a sound lasts.
 */
#include "tests/counter/services/ServiceFakes.h"

#include <QFileInfo>

#include "platform/speech/WavFile.h"

namespace {

// Drops the folder so log lines read the same whatever temporary folder a test uses: a path ending
// in sounds/close.mp3 logs as close.mp3.
QString NameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

bool FakeSoundPlayer::Open(const QString& path)
{
    // The call is logged before the check, so a refused open still shows in the log; a failed open
    // also drops any file held before.
    m_log.append(QStringLiteral("sound open ") + NameOf(path));
    if (!QFileInfo(path).isFile() || refusedFiles.contains(path)) {
        openPath.clear();
        m_state = PlayerState::Other;
        return false;
    }
    openPath = path;
    m_state = PlayerState::Stopped;
    return true;
}

void FakeSoundPlayer::Close()
{
    m_log.append(QStringLiteral("sound close"));
    openPath.clear();
    m_state = PlayerState::Other;
}

bool FakeSoundPlayer::Play(bool)
{
    // Logged even when it fails; with nothing open the line ends in an empty name.
    m_log.append(QStringLiteral("sound play ") + NameOf(openPath));
    if (openPath.isEmpty() || refusePlay)
        return false;
    ++plays;
    m_state = PlayerState::Playing;
    m_pollsLeft = playPolls;
    // onPlay runs after the state is already Playing, so a hook sees the sound as playing.
    if (onPlay)
        onPlay();
    return true;
}

void FakeSoundPlayer::Stop()
{
    m_log.append(QStringLiteral("sound stop"));
    // Without an open file the state stays Other, as after Close.
    if (!openPath.isEmpty())
        m_state = PlayerState::Stopped;
}

PlayerState FakeSoundPlayer::State()
{
    // The post-decrement makes State() report Playing exactly playPolls times. With playPolls 2,
    // the first two polls see 2 and 1 and stay Playing, and the third sees 0 and turns Stopped.
    // With playPolls 0 the first poll already reports Stopped.
    if (m_state == PlayerState::Playing && m_pollsLeft-- <= 0)
        m_state = PlayerState::Stopped;
    return m_state;
}

void FakeSoundPlayer::SetVolume(int volume)
{
    m_log.append(QStringLiteral("sound volume ") + QString::number(volume));
}

void FakeSoundPlayer::StartForeignSound(int polls)
{
    // A non-empty path lets Play and Stop act as if a file were open; nothing is logged.
    openPath = QStringLiteral("foreign");
    m_state = PlayerState::Playing;
    m_pollsLeft = polls;
}

void FakeSongPlayer::Stop()
{
    m_log.append(QStringLiteral("song stop"));
    state = PlayerState::Stopped;
}

void FakeSongPlayer::SetVolume(int volume)
{
    volumes.append(volume);
    m_log.append(QStringLiteral("song volume ") + QString::number(volume));
}

bool FakeLocalEngine::SynthesizeToFile(const QString& text, const QString& wavPath)
{
    // Logged before the failure check, so a failed synthesis still appears in the order of steps,
    // while texts lists only the successful ones.
    m_log.append(QStringLiteral("synthesize ") + text);
    if (fail)
        return false;
    texts.append(text);
    return WavFile::Save(wavPath, WavFile::Image(QByteArray(160, '\x10'), 8000));
}

std::function<int()> ScriptedSpeechService::LoginCall(const QByteArray&, const QByteArray&, const QByteArray&)
{
    calls.append(QStringLiteral("Login"));
    return [] { return 0; };
}

int ScriptedSpeechService::Logout()
{
    calls.append(QStringLiteral("Logout"));
    return 0;
}

QByteArray ScriptedSpeechService::SessionBegin(const QByteArray&, int* error)
{
    calls.append(QStringLiteral("SessionBegin"));
    *error = sessionBeginError;
    // The error goes through the pointer, which must be non-null; a non-zero error gives an empty
    // session id.
    return sessionBeginError == 0 ? QByteArray("session-1") : QByteArray();
}

int ScriptedSpeechService::TextPut(const QByteArray&, const QByteArray&, const QByteArray&)
{
    calls.append(QStringLiteral("TextPut"));
    return textPutError;
}

NetworkSpeechLibrary::Audio ScriptedSpeechService::AudioGet(const QByteArray&)
{
    calls.append(QStringLiteral("AudioGet"));
    NetworkSpeechLibrary::Audio piece;
    piece.error = audioError;
    // With neverFinishes set, every call returns no bytes and a status other than finished, so a
    // polling caller never sees the end. Otherwise the whole audio arrives in one finished piece.
    // The error is copied in both cases.
    if (neverFinishes) {
        piece.status = 1;
        return piece;
    }
    piece.bytes = audio;
    piece.status = NetworkSpeechLibrary::kSynthesisFinished;
    return piece;
}

int ScriptedSpeechService::SessionEnd(const QByteArray&, const QByteArray&)
{
    calls.append(QStringLiteral("SessionEnd"));
    return 0;
}
