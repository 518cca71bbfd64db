/*
 * Owns the four global window registries: CreateControlMaps deletes any tables already present
 * before making fresh ones, so a second call frees the first set, and FreeControlMaps clears the
 * shared error log text before deleting them.
 */
#include "seat/graphics/windows/ControlMaps.h"

#include "seat/graphics/base/GdiPlusGlobals.h"

IntHashTable* ControlObjectMap = nullptr;
IntHashTable* TooltipToolMap = nullptr;
IntHashTable* WindowHookMap = nullptr;
IntHashTable* ChildHandlerMap = nullptr;

namespace {

void DeleteMaps()
{
    // Each pointer is set to null after its table is deleted, so a later FreeControlMaps or
    // DeleteMaps call deletes nothing twice.
    for (IntHashTable** map : {&ControlObjectMap, &TooltipToolMap, &WindowHookMap, &ChildHandlerMap}) {
        delete *map;
        *map = nullptr;
    }
}

} // namespace

void CreateControlMaps()
{
    DeleteMaps();
    ControlObjectMap = new IntHashTable;
    TooltipToolMap = new IntHashTable;
    WindowHookMap = new IntHashTable;
    ChildHandlerMap = new IntHashTable;
}

void FreeControlMaps()
{
    ErrorLogText.clear();
    DeleteMaps();
}
