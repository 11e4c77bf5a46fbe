#include "platform/system/events.h"

#include <QCoreApplication>

namespace platform {

void letPendingEventsRun() {
    QCoreApplication::processEvents();
}

void letPendingEventsRunButInput() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace platform
