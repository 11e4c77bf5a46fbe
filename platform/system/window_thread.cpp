#include "platform/system/window_thread.h"

#include <QCoreApplication>
#include <QThread>

namespace platform {

void expectOffWindowThread([[maybe_unused]] const char* what) {
#ifdef PARTY_CHECK_WINDOW_THREAD
    // Only a program with windows has a window's thread to keep free.
    const QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr && application->inherits("QGuiApplication") &&
        QThread::currentThread() == application->thread()) {
        qFatal("%s was called on the window's thread; ask a worker (platform/system/asking.h)",
               what);
    }
#endif
}

}  // namespace platform
