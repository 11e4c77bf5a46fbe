#pragma once

#include "platform/system/reply.h"

#include <QEventLoop>
#include <QString>

#include <chrono>
#include <functional>

namespace platform {

// How a wait for a reply ended.
enum class WaitEnd {
    Answered,
    OutOfTime,
    // The user gave up waiting (Esc, Cancel), or the program is ending.
    GivenUp,
};

// What the window does while the program waits for a reply. The default
// takes no input and shows nothing: the window is drawn, and what the user
// does waits until the reply is in.
class WaitLook {
public:
    virtual ~WaitLook() = default;

    // The events the wait lets run.
    virtual QEventLoop::ProcessEventsFlags events() const {
        return QEventLoop::ExcludeUserInputEvents;
    }
    // The wait begins; `giveUp` ends it, called from an event handler while
    // it runs.
    virtual void begins([[maybe_unused]] const std::function<void()>& giveUp) {}
    // The wait has lasted long enough to be noticed: say what is waited for.
    virtual void showBusy([[maybe_unused]] const QString& note) {}
    virtual void ends() {}
};

// After this long a wait shows that the window is busy: shorter ones pass
// unnoticed, and a window that showed each would flicker.
inline constexpr std::chrono::milliseconds kBusyAfter{200};

// Waits for `reply` until `deadline`, running the window's events in a
// local event loop meanwhile, as a modal window does; `look` decides what
// they may be. A wait that does not end answered gives the reply up.
// Without an application object, blocks instead.
WaitEnd await(Reply& reply, Reply::Clock::time_point deadline, WaitLook& look,
              const QString& busyNote = {});

}  // namespace platform
