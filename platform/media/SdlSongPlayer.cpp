#include "platform/media/SdlSongPlayer.h"

#include <algorithm>
#include <cmath>

#include <SDL_mixer.h>

#include <QFile>

#include "common/files/HeldDatabaseFiles.h"
#include "platform/media/MixerAudio.h"

namespace {

// The player that last started the one music stream.
const SdlSongPlayer* g_streamHolder = nullptr;

} // namespace

SdlSongPlayer::~SdlSongPlayer()
{
    Close();
}

bool SdlSongPlayer::Open(const QString& path)
{
    Close();
    if (path.isEmpty())
        return false;
    // The open database's files are SQLite's alone: closing the mixer's descriptor of one would drop SQLite's
    // locks on it. Such a path is refused as a file that cannot be played.
    if (RefuseHeldDatabaseFile(path, "Song"))
        return false;
    if (!MixerAudio::Ensure())
        return false;
    m_music = Mix_LoadMUS(QFile::encodeName(path).constData());
    if (!m_music)
        return false;
    const double seconds = Mix_MusicDuration(m_music);
    m_lengthMs = seconds > 0 ? static_cast<qint64>(std::llround(seconds * 1000.0)) : 0;
    return true;
}

void SdlSongPlayer::Close()
{
    if (!m_music)
        return;
    Halt();
    Mix_FreeMusic(m_music);
    m_music = nullptr;
    m_lengthMs = 0;
    m_restingMs = 0;
}

bool SdlSongPlayer::HoldsStream() const
{
    // A paused stream still counts as playing for the mixer.
    return m_started && g_streamHolder == this && Mix_PlayingMusic();
}

bool SdlSongPlayer::Start(qint64 milliseconds)
{
    Mix_VolumeMusic(MixerAudio::MixerVolume(m_volume));
    // Starting the stream halts whatever another player was playing on it.
    const int result =
        milliseconds > 0 ? Mix_FadeInMusicPos(m_music, 1, 0, milliseconds / 1000.0) : Mix_PlayMusic(m_music, 1);
    if (result != 0) {
        m_started = false;
        return false;
    }
    g_streamHolder = this;
    m_started = true;
    m_pauseNext = true;
    return true;
}

void SdlSongPlayer::Halt()
{
    if (HoldsStream())
        Mix_HaltMusic();
    if (g_streamHolder == this)
        g_streamHolder = nullptr;
    m_started = false;
}

bool SdlSongPlayer::Play()
{
    if (!m_music)
        return false;
    if (HoldsStream()) {
        if (Mix_PausedMusic())
            Mix_ResumeMusic();
        m_pauseNext = true;
        return true;
    }
    State(); // notes a song that has played to its end
    return Start(m_restingMs >= m_lengthMs ? 0 : m_restingMs);
}

bool SdlSongPlayer::PlayFrom(qint64 milliseconds)
{
    if (!m_music)
        return false;
    Halt();
    return Start(std::max<qint64>(milliseconds, 0));
}

void SdlSongPlayer::TogglePause()
{
    if (HoldsStream()) {
        if (m_pauseNext)
            Mix_PauseMusic();
        else
            Mix_ResumeMusic();
    }
    m_pauseNext = !m_pauseNext;
}

void SdlSongPlayer::Stop()
{
    if (HoldsStream())
        m_restingMs = std::max<qint64>(PositionMs(), 0);
    Halt();
}

PlayerState SdlSongPlayer::State()
{
    if (!m_music)
        return PlayerState::Other;
    if (HoldsStream())
        return Mix_PausedMusic() ? PlayerState::Paused : PlayerState::Playing;
    if (m_started) {
        // Played to its end, or another player took the stream over.
        m_restingMs = m_lengthMs;
        Halt();
    }
    return PlayerState::Stopped;
}

qint64 SdlSongPlayer::PositionMs()
{
    if (!m_music)
        return -1;
    if (!HoldsStream()) {
        State();
        return m_restingMs;
    }
    // The decoder runs a little ahead of what is heard; never report past the end.
    const double seconds = Mix_GetMusicPosition(m_music);
    if (seconds < 0)
        return -1;
    const auto position = static_cast<qint64>(std::llround(seconds * 1000.0));
    return m_lengthMs > 0 ? std::min(position, m_lengthMs) : position;
}

int SdlSongPlayer::LengthSeconds()
{
    return static_cast<int>(m_lengthMs / 1000);
}

void SdlSongPlayer::SetVolume(int volume)
{
    m_volume = std::clamp(volume, 0, 100);
    if (HoldsStream())
        Mix_VolumeMusic(MixerAudio::MixerVolume(m_volume));
}
