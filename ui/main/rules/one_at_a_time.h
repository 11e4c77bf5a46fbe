#pragma once

#include <QScopedValueRollback>

#include <utility>

namespace main_window {

// Runs the window's commands that ask something (save, open, a random
// party) one at a time. Such a command lets pending events run while it
// asks, and a press waiting among them (the second of a quick double click)
// must not start a command inside it: that press is ignored.
class OneAtATime {
public:
    template <typename Command>
    void run(Command&& command) {
        if (running_) {
            return;
        }
        const QScopedValueRollback running(running_, true);
        std::forward<Command>(command)();
    }

private:
    bool running_ = false;
};

}  // namespace main_window
