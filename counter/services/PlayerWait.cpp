/*
 * Blocks while the player is playing, polling every kPlayingPollMs and handling window events
 * meanwhile.
 */
#include "counter/services/PlayerWait.h"

#include "counter/services/WindowEvents.h"
#include "platform/media/SoundPlayer.h"

void WaitWhilePlaying(SoundPlayer& player, WindowEvents& events)
{
    while (player.State() == PlayerState::Playing)
        events.WaitWithEvents(kPlayingPollMs);
}
