#pragma once

class SoundPlayer;
class WindowEvents;

// How often a wait for the end of a sound asks the player again.
inline constexpr int kPlayingPollMs = 10;

// Returns once the player no longer reports Playing, or the program is ending, letting window events run
// meanwhile. True when the sound ran out; false when the program's exit cut it short (it still plays, and
// nobody heard it to its end), so that nothing is recorded as done on its account.
[[nodiscard]] bool WaitWhilePlaying(SoundPlayer& player, WindowEvents& events);
