#pragma once

#include <chrono>
#include <functional>

namespace platform {

// Lets the window events that are already waiting run, then returns.
void letPendingEventsRun();

// The same, but the user's input waits until the caller is back in the
// window's own event loop: a press made once a dialog has gone belongs to
// the next command, not to the one still finishing.
void letPendingEventsRunButInput();

// Waits until `waitForDone` reports done or `deadline` passes, letting the
// windows repaint meanwhile: events other than the user's input run, so the
// window stays drawn and nothing the user does starts another command.
// `waitForDone` waits at most the slice it is given. Whether it was done.
bool waitLettingWindowsPaint(
    const std::function<bool(std::chrono::milliseconds slice)>& waitForDone,
    std::chrono::steady_clock::time_point deadline);

}  // namespace platform
