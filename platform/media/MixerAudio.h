#pragma once

// The audio device under all players, opened on first use.
namespace MixerAudio {

// Opens the audio device once per process; later calls return the first call's result. Any thread.
bool Ensure();

// A volume of 0 to 100 (clamped) on the mixer's scale of 0 to 128.
int MixerVolume(int volume);

} // namespace MixerAudio
