#pragma once

namespace platform {

// Lets the window events that are already waiting run, then returns.
void letPendingEventsRun();

}  // namespace platform
