/*
 * Derives which list-dependent menu items apply from the row count, the selection count and the
 * current row's content; ShowListMenu applies the result.
 */
#include "counter/services/broadcasts/BroadcastMenuState.h"

BroadcastMenuState
BroadcastMenuStates(int rowCount, int selectedCount, std::optional<AnnouncementContent> currentContent)
{
    BroadcastMenuState state;
    state.removeAll = rowCount > 0;
    state.remove = selectedCount > 0;
    state.play = selectedCount == 1;
    state.edit = selectedCount == 1;
    state.openFolder = selectedCount > 0 && currentContent == AnnouncementContent::TextWithSound;
    return state;
}
