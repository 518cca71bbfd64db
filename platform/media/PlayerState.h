#pragma once

// What a player is doing, with the numbers the program's players have always reported.
enum class PlayerState {
    Other = 0, // no file open
    Playing = 1,
    Stopped = 2, // a file is open and not playing: never started, stopped, or played to its end
    Paused = 3,
};
