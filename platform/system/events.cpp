#include "platform/system/events.h"

#include <QCoreApplication>

namespace platform {

void letPendingEventsRun() {
    QCoreApplication::processEvents();
}

}  // namespace platform
