#pragma once

#include <QString>

#include <cstring>
#include <expected>

namespace platform {

// Why a step did not work, with the system's reason in plain words. A step
// that can fail returns std::expected<T, Failure> (std::expected<void,
// Failure> when it gives nothing back): true when it worked, so that every
// check reads the way it runs.
struct Failure {
    QString reason;
};

// The system's words for an error number (errno).
inline QString systemReason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

#ifdef Q_OS_WIN
// The system's words for a Windows error (GetLastError), without the full
// stop that the sentence around them adds itself.
inline QString windowsReason(unsigned long error) {
    QString reason = qt_error_string(static_cast<int>(error)).trimmed();
    if (reason.endsWith(u'.')) {
        reason.chop(1);
    }
    return reason;
}
#endif

}  // namespace platform
