#pragma once

#include "platform/media/SongPlayer.h"

typedef struct _Mix_Music Mix_Music;

// A song player on SDL2_mixer's music stream.
class SdlSongPlayer final : public SongPlayer
{
public:
    SdlSongPlayer() = default;
    ~SdlSongPlayer() override;
    SdlSongPlayer(const SdlSongPlayer&) = delete;
    SdlSongPlayer& operator=(const SdlSongPlayer&) = delete;

    bool Open(const QString& path) override;
    void Close() override;
    bool Play() override;
    bool PlayFrom(qint64 milliseconds) override;
    void TogglePause() override;
    void Stop() override;
    PlayerState State() override;
    qint64 PositionMs() override;
    int LengthSeconds() override;
    void SetVolume(int volume) override;

private:
    bool HoldsStream() const;
    bool Start(qint64 milliseconds);
    void Halt();

    Mix_Music* m_music = nullptr;
    qint64 m_lengthMs = 0;
    qint64 m_restingMs = 0; // the position while the stream is not ours
    bool m_started = false; // started and not stopped since: the stream may still be ours
    bool m_pauseNext = true;
    int m_volume = 100;
};
