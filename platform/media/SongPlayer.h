#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/media/PlayerState.h"

// A player for songs: one file at a time, with position, length and volume. Window thread only.
// There is one song stream: a player that starts playing takes it over from any other song player,
// which then reports Stopped. A player that only opens files (to measure their length) disturbs nothing.
class SongPlayer
{
public:
    virtual ~SongPlayer() = default;

    // Opens a file in place of the one held; false when it cannot be played (the player then holds none).
    virtual bool Open(const QString& path) = 0;
    virtual void Close() = 0;
    // Plays from the current position: the start after Open, where a pause or Stop left it, and the
    // start again after the song has played to its end.
    virtual bool Play() = 0;
    virtual bool PlayFrom(qint64 milliseconds) = 0;
    // The pause-resume toggle: after every Play it pauses first, then resumes, alternately.
    virtual void TogglePause() = 0;
    virtual void Stop() = 0;
    virtual PlayerState State() = 0;
    // Milliseconds from the start; -1 when no file is open or the position cannot be told.
    virtual qint64 PositionMs() = 0;
    // Whole seconds (the fraction dropped); 0 when no file is open or the length is unknown.
    virtual int LengthSeconds() = 0;
    // 0 to 100; kept across files.
    virtual void SetVolume(int volume) = 0;
};
