#include "platform/system/awaiting.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace platform {

WaitEnd await(Reply& reply, Reply::Clock::time_point deadline, WaitLook& look,
              const QString& busyNote) {
    if (reply.isIn()) {
        return WaitEnd::Answered;
    }
    if (QCoreApplication::instance() == nullptr) {
        if (reply.waitUntil(deadline)) {
            return WaitEnd::Answered;
        }
        reply.giveUp();
        return WaitEnd::OutOfTime;
    }
    QEventLoop loop;
    std::optional<WaitEnd> end;
    const auto endWith = [&loop, &end](WaitEnd how) {
        if (!end) {
            end = how;
            loop.quit();
        }
    };
    reply.wake(&loop, [endWith] { endWith(WaitEnd::Answered); });
    QTimer outOfTime;
    outOfTime.setSingleShot(true);
    // Not early: past the deadline the volume counts as stuck.
    outOfTime.setTimerType(Qt::PreciseTimer);
    QObject::connect(&outOfTime, &QTimer::timeout, &loop,
                     [endWith] { endWith(WaitEnd::OutOfTime); });
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Reply::Clock::now());
    outOfTime.start(std::max(left, std::chrono::milliseconds(0)));
    QTimer busy;
    busy.setSingleShot(true);
    QObject::connect(&busy, &QTimer::timeout, &loop,
                     [&look, &busyNote] { look.showBusy(busyNote); });
    busy.start(kBusyAfter);

    look.begins([endWith] { endWith(WaitEnd::GivenUp); });
    if (!end) {
        loop.exec(look.events());
    }
    look.ends();
    reply.stopWaking();
    // The answer may have come in while the loop was ending.
    if (reply.isIn()) {
        return WaitEnd::Answered;
    }
    reply.giveUp();
    // Ending the program ends every event loop: that counts as giving up.
    return end.value_or(WaitEnd::GivenUp);
}

}  // namespace platform
