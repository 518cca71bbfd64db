#pragma once

#include <functional>

class QObject;
class QTimer;

// Runs `step` at every timeout of the repeating `timer`, also while an earlier step still waits with window
// events (WaitWithEvents, a sound played to its end, a message box or another modal window): Qt delivers no
// timeout of a timer while a handler of that same timer's timeout runs, so a step that waited inside its own
// timeout would hold every later one back for as long as it waited. Each timeout therefore only posts its
// step, which the event loop runs next, in the outermost loop or inside whichever wait is running then.
// A posted step that has not begun when the timer is stopped (or destroyed), or when the program is ending
// (EndAllWaits), runs nothing. Steps may nest: each one must take being run inside another. `context` owns
// the connection. Window thread only.
void ConnectTimerStep(QTimer& timer, QObject* context, std::function<void()> step);
