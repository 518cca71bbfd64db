#pragma once

#include "seat/graphics/windows/IntHashTable.h"

// The class library's registries of windows. Keys are window keys (WindowKeyOf); only ControlObjectMap is
// ever filled (window key → the BrowserControl that owns the window); the other three stay empty and are
// looked up all the same. Null before CreateControlMaps and after FreeControlMaps. Window thread only.
extern IntHashTable* ControlObjectMap;
extern IntHashTable* TooltipToolMap;
extern IntHashTable* WindowHookMap;
extern IntHashTable* ChildHandlerMap;

// Four new empty tables (capacity 0), made by the program's global start-up.
void CreateControlMaps();
// Frees ErrorLogText and the four tables, by the program's exit routine.
void FreeControlMaps();
