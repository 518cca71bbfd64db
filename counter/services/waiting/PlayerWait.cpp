#include "counter/services/waiting/PlayerWait.h"

#include "counter/services/waiting/WindowEvents.h"
#include "platform/media/SoundPlayer.h"

void WaitWhilePlaying(SoundPlayer& player, WindowEvents& events)
{
    while (player.State() == PlayerState::Playing && !events.Ending())
        events.WaitWithEvents(kPlayingPollMs);
}
