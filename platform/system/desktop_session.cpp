#include "platform/system/desktop_session.h"

#include <QtGlobal>

namespace platform {

std::optional<QString> missingDisplay() {
#ifdef Q_OS_WIN
    return std::nullopt;
#else
    if (!qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return std::nullopt;
    }
    return QStringLiteral(
        "no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)");
#endif
}

}  // namespace platform
