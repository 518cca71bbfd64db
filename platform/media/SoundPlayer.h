#pragma once

#include <QString>

#include "platform/media/PlayerState.h"

// A player for short sounds (prompt sounds, spoken WAV files, the draw's music): the whole file is
// loaded at Open and plays on a channel of its own, beside the songs and the other sound players.
// Window thread only.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;

    // Loads a WAV or MP3 file in place of the one held; false when it cannot be played, a file without
    // any sound included (the player then holds none).
    virtual bool Open(const QString& path) = 0;
    virtual void Close() = 0;
    // Plays the open file from its start, once or over and over; false when nothing could be played.
    virtual bool Play(bool loop = false) = 0;
    virtual void Stop() = 0;
    // Playing, Stopped (open but silent, also after playing to the end) or Other (no file).
    virtual PlayerState State() = 0;
    // 0 to 100; kept across files.
    virtual void SetVolume(int volume) = 0;
};
