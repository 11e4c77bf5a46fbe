#include "platform/system/settings_file.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLockFile>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace platform::settings_file {
namespace {

QString lockOf(const QString& path) {
    return path + QStringLiteral(".lock");
}

std::optional<struct stat> statusOf(const QString& path) {
    struct stat status{};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    return status;
}

// What stands where a file belongs, in the user's words.
QString kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("a folder");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("a named pipe");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("a socket");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("a device");
    }
    return QStringLiteral("no ordinary file");
}

}  // namespace

std::expected<void, Failure> checkUsable(const QString& path) {
    if (const auto file = statusOf(path)) {
        if (S_ISDIR(file->st_mode)) {
            return std::unexpected(Failure{QStringLiteral("a folder of that name is in the way")});
        }
        if (!S_ISREG(file->st_mode)) {
            return std::unexpected(
                Failure{QStringLiteral("it is %1, not a file").arg(kindOf(file->st_mode))});
        }
        if (file->st_size > kLargestSize) {
            const QLocale locale;
            return std::unexpected(
                Failure{QStringLiteral("it is %1, more than a settings file holds (%2 at most)")
                            .arg(locale.formattedDataSize(file->st_size, 1),
                                 locale.formattedDataSize(kLargestSize, 0))});
        }
    }
    if (const auto lock = statusOf(lockOf(path)); lock && !S_ISREG(lock->st_mode)) {
        return std::unexpected(
            Failure{QStringLiteral("its lock %1 is %2, not a file")
                        .arg(QDir::toNativeSeparators(lockOf(path)), kindOf(lock->st_mode))});
    }
    return {};
}

void removeAbandonedLock(const QString& path) {
    const QString lockPath = lockOf(path);
    QFile lock(lockPath);
    if (QLockFile(lockPath).getLockInfo(nullptr, nullptr, nullptr) ||
        !lock.open(QIODevice::ReadOnly)) {
        return;
    }
    // Qt holds a flock() on its lock file as long as it holds the lock; the
    // system lets it go when the process ends, however it ends.
    if (::flock(lock.handle(), LOCK_EX | LOCK_NB) != 0) {
        return;
    }
    // Removed only if the name still leads to the file judged: another run
    // may have taken a new lock in the meantime.
    struct stat opened{};
    const auto named = statusOf(lockPath);
    if (::fstat(lock.handle(), &opened) == 0 && named && named->st_dev == opened.st_dev &&
        named->st_ino == opened.st_ino) {
        ::unlink(QFile::encodeName(lockPath).constData());
    }
}

}  // namespace platform::settings_file
