#include "platform/system/replace_file.h"

#include "platform/system/in_place_writer.h"

#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

#include <cerrno>
#endif

namespace platform {
namespace {

// Qt gives the new file the permissions of the one it replaces; those of a
// pipe or socket (often rwx for everyone) make no sense on an ordinary file.
std::expected<void, Failure> giveNewFilePermissionsIfSpecial(QSaveFile& file,
                                                             const QString& path) {
#ifdef Q_OS_UNIX
    const QFileInfo replaced(path);
    if (!replaced.exists() || replaced.isFile()) {
        return {};
    }
    // Reading the umask means setting it; files are made only on the UI
    // thread (the drive list's helper threads only ask volumes about
    // themselves), so none is made meanwhile.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(file.handle(), 0666 & ~mask) != 0) {
        return std::unexpected(Failure{systemReason(errno)});
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(path);
#endif
    return {};
}

}  // namespace

std::expected<void, Failure> replaceFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered: Qt 6.4's QSaveFile commits even when flushing its buffer
    // fails at commit time (a full disk), which would replace the old file
    // with a truncated one. Writing straight through reports it here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // The temporary file could not be made. Qt's own fallback for this
        // cuts the file to nothing before writing and waits on a pipe.
        if (file.error() == QFileDevice::OpenError) {
            const auto inPlace = writeInPlace(path, bytes);
            if (!inPlace) {
                return std::unexpected(inPlace.error());
            }
            if (*inPlace == InPlaceWrite::Written) {
                return {};
            }
        }
        return std::unexpected(Failure{file.errorString()});
    }
    if (auto permitted = giveNewFilePermissionsIfSpecial(file, path); !permitted) {
        return permitted;
    }
    // An uncommitted QSaveFile removes its temporary file and leaves the
    // target untouched.
    if (file.write(bytes) != bytes.size()) {
        return std::unexpected(Failure{file.errorString()});
    }
    if (!file.commit()) {
        return std::unexpected(Failure{file.errorString()});
    }
    return {};
}

}  // namespace platform
