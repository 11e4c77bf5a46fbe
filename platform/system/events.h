#pragma once

namespace platform {

// Lets the window events that are already waiting run, then returns.
void letPendingEventsRun();

// The same, but the user's input waits until the caller is back in the
// window's own event loop: a press made once a dialog has gone belongs to
// the next command, not to the one still finishing.
void letPendingEventsRunButInput();

}  // namespace platform
