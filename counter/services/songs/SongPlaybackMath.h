#pragma once

#include <QString>
#include <QtGlobal>

// The arithmetic of the player bar, without widgets.

// The library row that previous (`forward` false) or next plays: the current row is first clamped into
// [-1, rowCount - 1] (rows may have gone since), then stepped with wrap-around; from -1 next gives row 0
// and previous the last row. -1 for an empty library.
int StepSongRow(int currentRow, int rowCount, bool forward);

// The knob's left edge for `played` of `length` seconds on a strip at `stripLeft` of `stripWidth` pixels:
// its middle (left + 4) marks the progress; a length of 0 puts it at the strip's start.
int KnobLeft(int stripLeft, int stripWidth, int length, int played);

// Where a knob released at `knobLeft` seeks to, in milliseconds.
qint64 KnobSeekMs(int knobLeft, int stripLeft, int stripWidth, int length);

// A drag step of the knob: one pixel toward `dx` within the strip, or nowhere.
int KnobDragStep(int knobLeft, int stripLeft, int stripWidth, int dx);

// "01:40/03:20": played and total time.
QString SongProgressText(int played, int length);
