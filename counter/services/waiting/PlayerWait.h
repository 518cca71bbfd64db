#pragma once

class SoundPlayer;
class WindowEvents;

// How often a wait for the end of a sound asks the player again.
inline constexpr int kPlayingPollMs = 10;

// Returns once the player no longer reports Playing, or the program is ending, letting window events run
// meanwhile.
void WaitWhilePlaying(SoundPlayer& player, WindowEvents& events);
