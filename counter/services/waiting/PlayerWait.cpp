/*
 * Polls the player every kPlayingPollMs, letting window events run between checks.
 */
#include "counter/services/waiting/PlayerWait.h"

#include "counter/services/waiting/WindowEvents.h"
#include "platform/media/SoundPlayer.h"

bool WaitWhilePlaying(SoundPlayer& player, WindowEvents& events)
{
    while (player.State() == PlayerState::Playing) {
        // Ending is tested before each wait, so an exit returns false even while the sound still
        // plays.
        if (events.Ending())
            return false;
        events.WaitWithEvents(kPlayingPollMs);
    }
    return true;
}
