#include "platform/widgets/system_keys.h"

namespace platform {

QList<QKeySequence> redoKeysOwnFirst() {
    const QKeySequence ctrlShiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
#ifdef Q_OS_WIN
    return {ctrlY, ctrlShiftZ};
#else
    return {ctrlShiftZ, ctrlY};
#endif
}

}  // namespace platform
