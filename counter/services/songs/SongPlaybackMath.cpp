/*
 * Pure pixel and row arithmetic for the player bar. The knob is 8 pixels wide and its middle, 4
 * pixels right of its left edge, marks the position, so KnobLeft and KnobSeekMs invert each other
 * up to rounding.
 */
#include "counter/services/songs/SongPlaybackMath.h"

#include <algorithm>

#include "common/text/DurationText.h"

namespace {

constexpr int KnobHalf = 4;
constexpr int KnobWidth = 8;

} // namespace

int StepSongRow(int currentRow, int rowCount, bool forward)
{
    if (rowCount <= 0)
        return -1;
    // Clamping handles a shrunk list: row 9 of 5 rows becomes 4, and next then wraps to 0.
    const int current = std::clamp(currentRow, -1, rowCount - 1);
    if (forward)
        return current + 1 >= rowCount ? 0 : current + 1;
    return current - 1 < 0 ? rowCount - 1 : current - 1;
}

int KnobLeft(int stripLeft, int stripWidth, int length, int played)
{
    if (length <= 0)
        return stripLeft - KnobHalf;
    // With the bar's strip (234, 441), 100 of 200 seconds gives 441 / 200 * 100 = 220.5, truncated
    // to 220, so left = 220 + 234 - 4 = 450.
    return static_cast<int>(static_cast<qint64>(static_cast<double>(stripWidth) / length * played)) + stripLeft -
           KnobHalf;
}

qint64 KnobSeekMs(int knobLeft, int stripLeft, int stripWidth, int length)
{
    if (stripWidth <= 0)
        return 0;
    // Knob left 450 seeks to (450 - 234 + 4) * 200 / 441 * 1000, about 99773 ms.
    return static_cast<qint64>(static_cast<double>(knobLeft - stripLeft + KnobHalf) * length / stripWidth * 1000.0);
}

int KnobDragStep(int knobLeft, int stripLeft, int stripWidth, int dx)
{
    // The knob stays between stripLeft - 4 and stripLeft + stripWidth - 8.
    if (dx > 0 && knobLeft - stripLeft < stripWidth - KnobWidth)
        return knobLeft + 1;
    if (dx < 0 && knobLeft > stripLeft - KnobHalf)
        return knobLeft - 1;
    return knobLeft;
}

QString SongProgressText(int played, int length)
{
    return FormatDuration(played) + u'/' + FormatDuration(length);
}
