#include "platform/system/events.h"

#include <QCoreApplication>

#include <algorithm>

namespace platform {
namespace {

using namespace std::chrono_literals;

// Short enough that a repaint waits no longer than a frame or two.
constexpr auto kSlice = 10ms;

}  // namespace

void letPendingEventsRun() {
    QCoreApplication::processEvents();
}

void letPendingEventsRunButInput() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool waitLettingWindowsPaint(const std::function<bool(std::chrono::milliseconds)>& waitForDone,
                             std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (waitForDone(std::clamp(left, 0ms, std::chrono::milliseconds(kSlice)))) {
            return true;
        }
        if (left <= kSlice) {
            return false;
        }
        if (QCoreApplication::instance() != nullptr) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
}

}  // namespace platform
