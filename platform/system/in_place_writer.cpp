#include "platform/system/in_place_writer.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include "platform/system/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#endif

namespace platform {

#ifdef Q_OS_UNIX

namespace {

// Up to `size` bytes from the start of the file; fewer when it is shorter.
std::optional<QByteArray> readStart(int fd, qsizetype size) {
    QByteArray start(size, '\0');
    qsizetype read = 0;
    while (read < size) {
        const ssize_t got = ::pread(fd, start.data() + read, size - read, read);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        read += got;
    }
    start.truncate(read);
    return start;
}

// Writes `bytes` from the start of the file; `written` tells how far it got.
bool writeStart(int fd, QByteArrayView bytes, qsizetype& written) {
    written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::pwrite(fd, bytes.data() + written, bytes.size() - written, written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            if (put == 0) {
                errno = EIO;
            }
            return false;
        }
        written += put;
    }
    return true;
}

// After a failed write: the old start back over what was written, and the
// file back to its old length. The rest of the file was never touched.
bool putBack(int fd, const QByteArray& oldStart, qsizetype written, off_t oldSize) {
    qsizetype restored = 0;
    const qsizetype overwritten = std::min(written, oldStart.size());
    return writeStart(fd, QByteArrayView(oldStart).first(overwritten), restored) &&
           (written <= oldSize || ::ftruncate(fd, oldSize) == 0) && ::fsync(fd) == 0;
}

std::unexpected<Failure> failed(int errorNumber, bool oldContentBack) {
    const QString reason = systemReason(errorNumber);
    return std::unexpected(Failure{
        oldContentBack
            ? QStringLiteral("%1. No temporary file could be made beside it, so it was being "
                             "written over in place; its old content has been put back.")
                  .arg(reason)
            : QStringLiteral("%1. No temporary file could be made beside it, so it was being "
                             "written over in place, and it may now be damaged.")
                  .arg(reason)});
}

}  // namespace

std::expected<InPlaceWrite, Failure> writeInPlace(const QString& path, const QByteArray& bytes) {
    // Never created here, only written over, and never through a link: what
    // it leads to may lie anywhere. Not blocking: opening a pipe for writing
    // would otherwise wait for a reader, for ever.
    const FileDescriptor file(::open(QFile::encodeName(path).constData(),
                                     O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW));
    struct stat status{};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return InPlaceWrite::NotTried;
    }
    // A replace gives this name a new file and leaves the others alone; a
    // write in place would change the file under every name it has.
    if (status.st_nlink > 1) {
        return std::unexpected(Failure{QStringLiteral(
            "No temporary file can be made beside it, and it has more than one name (hard "
            "links): written over in place, it would change under its other names too. "
            "Nothing was written")});
    }
    // Only the start is overwritten before the end is cut off: keeping the
    // old start is enough to put the file back.
    const std::optional<QByteArray> oldStart = readStart(file.get(), bytes.size());
    if (!oldStart) {
        return InPlaceWrite::NotTried;
    }
    qsizetype written = 0;
    if (!writeStart(file.get(), bytes, written) ||
        (status.st_size > bytes.size() && ::ftruncate(file.get(), bytes.size()) != 0)) {
        const int failure = errno;
        const bool back = putBack(file.get(), *oldStart, written, status.st_size);
        return failed(failure, back);
    }
    // Whatever did not reach the disk cannot be put back with certainty.
    if (::fsync(file.get()) != 0) {
        return failed(errno, false);
    }
    return InPlaceWrite::Written;
}

#else

// On Windows the atomic replace's error stands.
std::expected<InPlaceWrite, Failure> writeInPlace(const QString&, const QByteArray&) {
    return InPlaceWrite::NotTried;
}

#endif

}  // namespace platform
