/*
 * Turns the current row and the selection into the enabled states of the seat menu's items.
 */
#include "counter/core/seatlist/SeatListMenuState.h"

SeatMenuState SeatMenuStates(const SeatMenuContext& context)
{
    SeatMenuState state;
    if (!context.hasCurrent)
        return state;
    state.sendMessage = true;
    state.setRemark = true;
    state.copy = true;
    state.wake = !context.currentOnline;
    state.restart = context.currentOnline;
    state.shutdown = context.currentOnline;
    state.deleteShown = !context.currentOnline;
    // With several rows selected, wake follows the selection rather than the current row.
    if (context.selectedCount > 1) {
        state.copy = false;
        state.setRemark = false;
        state.wake = context.anySelectedOffline;
    }
    return state;
}
