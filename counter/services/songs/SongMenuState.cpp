/*
 * Derives the enabled state of the list-dependent menu items from row count, selection and current
 * row.
 */
#include "counter/services/songs/SongMenuState.h"

SongMenuState SongMenuStates(int rowCount, int selectedCount, bool hasCurrentRow)
{
    SongMenuState state;
    state.play = hasCurrentRow && selectedCount <= 1;
    state.openFolder = state.play;
    state.remove = hasCurrentRow;
    state.removeAll = rowCount > 0;
    return state;
}
