#include "platform/media/SdlSoundPlayer.h"

#include <algorithm>

#include <SDL_mixer.h>

#include <QFile>

#include "common/files/HeldDatabaseFiles.h"
#include "platform/media/MixerAudio.h"

SdlSoundPlayer::~SdlSoundPlayer()
{
    Close();
}

bool SdlSoundPlayer::Open(const QString& path)
{
    Close();
    if (path.isEmpty())
        return false;
    // The open database's files are SQLite's alone: closing the mixer's descriptor of one would drop SQLite's
    // locks on it. Such a path is refused as a file that cannot be played.
    if (RefuseHeldDatabaseFile(path, "Sound"))
        return false;
    if (!MixerAudio::Ensure())
        return false;
    m_chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
    if (!m_chunk)
        return false;
    // A file without samples (a speech file whose synthesis gave no audio) could never be heard:
    // refusing it lets the speech cache make the file again.
    if (m_chunk->alen == 0) {
        Close();
        return false;
    }
    Mix_VolumeChunk(m_chunk, MixerAudio::MixerVolume(m_volume));
    return true;
}

void SdlSoundPlayer::Close()
{
    Stop();
    if (m_chunk)
        Mix_FreeChunk(m_chunk);
    m_chunk = nullptr;
}

bool SdlSoundPlayer::IsOnChannel() const
{
    // The channel may have finished our sound and been given to another player's since.
    return m_chunk && m_channel >= 0 && Mix_Playing(m_channel) && Mix_GetChunk(m_channel) == m_chunk;
}

bool SdlSoundPlayer::Play(bool loop)
{
    Stop();
    if (!m_chunk)
        return false;
    m_channel = Mix_PlayChannel(-1, m_chunk, loop ? -1 : 0);
    return m_channel >= 0;
}

void SdlSoundPlayer::Stop()
{
    if (IsOnChannel())
        Mix_HaltChannel(m_channel);
    m_channel = -1;
}

PlayerState SdlSoundPlayer::State()
{
    if (!m_chunk)
        return PlayerState::Other;
    return IsOnChannel() ? PlayerState::Playing : PlayerState::Stopped;
}

void SdlSoundPlayer::SetVolume(int volume)
{
    m_volume = std::clamp(volume, 0, 100);
    // The mixer reads a sound's volume while it plays, so this also turns a playing sound up or down.
    if (m_chunk)
        Mix_VolumeChunk(m_chunk, MixerAudio::MixerVolume(m_volume));
}
