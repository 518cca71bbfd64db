/*
 * Declares the SDL2_mixer sound player: it holds one whole loaded file and the mixer channel it
 * last played on, and checks that channel still carries its sound before reporting Playing or
 * halting it.
 */
#pragma once

#include "platform/media/SoundPlayer.h"

struct Mix_Chunk;

// A sound player on an SDL2_mixer channel.
class SdlSoundPlayer final : public SoundPlayer
{
public:
    SdlSoundPlayer() = default;
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    bool Open(const QString& path) override;
    void Close() override;
    bool Play(bool loop = false) override;
    void Stop() override;
    PlayerState State() override;
    void SetVolume(int volume) override;

private:
    bool IsOnChannel() const;

    Mix_Chunk* m_chunk = nullptr;
    // -1 until Play gets a channel and after Stop; a finished sound's channel may since play
    // another player's sound.
    int m_channel = -1;
    int m_volume = 100;
};
