#include "platform/media/MixerAudio.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

#include <QDebug>

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// Announcements, prompt sounds and the draw's two sounds may overlap; leave room for all of them.
constexpr int kMixChannels = 16;

bool OpenDevice()
{
    // SDL would take SIGINT and SIGTERM for a quit event nobody reads: the programs end on them themselves.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        qWarning() << "No audio: SDL cannot start its audio:" << SDL_GetError();
        return false;
    }
    // Decoders are loaded on demand too; a missing one only makes its files fail to open.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        qWarning() << "No audio: the audio device cannot be opened:" << Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kMixChannels);
    return true;
}

} // namespace

namespace MixerAudio {

bool Ensure()
{
    static const bool opened = OpenDevice();
    return opened;
}

int MixerVolume(int volume)
{
    const int percent = std::clamp(volume, 0, 100);
    return (percent * MIX_MAX_VOLUME + 50) / 100;
}

} // namespace MixerAudio
