#include "platform/system/small_file_reader.h"

#include "platform/system/window_thread.h"

#include <QFile>

#include <utility>

#ifdef Q_OS_UNIX
#include "platform/system/failure.h"
#include "platform/system/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#else
#include <qt_windows.h>
#endif

namespace platform {
namespace {

using Refusal = SmallFileRefusal;
using Read = std::expected<QByteArray, Refusal>;

std::unexpected<Refusal> refused(Refusal::Why why, QString reason = {},
                                 std::optional<qint64> size = std::nullopt) {
    return std::unexpected(Refusal{why, std::move(reason), size});
}

// Up to `maxSize` + 1 bytes, through `readSome(buffer, size)`, which gives
// the count read, 0 at the end, or a failure's reason.
template <typename ReadSome>
Read readUpTo(qint64 maxSize, ReadSome readSome) {
    QByteArray bytes(maxSize + 1, '\0');
    qint64 total = 0;
    while (total < bytes.size()) {
        const std::expected<qint64, QString> got =
            readSome(bytes.data() + total, bytes.size() - total);
        if (!got) {
            return refused(Refusal::Why::CannotRead, got.error());
        }
        if (*got == 0) {
            break;
        }
        total += *got;
    }
    if (total > maxSize) {
        return refused(Refusal::Why::TooLarge);
    }
    bytes.truncate(total);
    return bytes;
}

#ifdef Q_OS_UNIX

Read readNow(const QString& path, qint64 maxSize) {
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status{};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0) {
        return refused(Refusal::Why::CannotRead, systemReason(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return refused(Refusal::Why::Folder);
    }
    if (!S_ISREG(status.st_mode)) {
        return refused(Refusal::Why::NotRegularFile);
    }
    if (status.st_size > maxSize) {
        return refused(Refusal::Why::TooLarge, {}, status.st_size);
    }
    return readUpTo(maxSize, [&file](char* buffer, qint64 size) -> std::expected<qint64, QString> {
        for (;;) {
            const ssize_t got = ::read(file.get(), buffer, static_cast<size_t>(size));
            if (got >= 0) {
                return got;
            }
            if (errno != EINTR) {
                return std::unexpected(systemReason(errno));
            }
        }
    });
}

#else

QString windowsError() {
    return qt_error_string(static_cast<int>(GetLastError()));
}

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (isOpen()) {
            CloseHandle(handle_);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE get() const { return handle_; }
    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

Read readNow(const QString& path, qint64 maxSize) {
    // Backup semantics open a folder too, so that it can be told apart.
    const FileHandle file(CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.isOpen() || !GetFileInformationByHandle(file.get(), &information)) {
        return refused(Refusal::Why::CannotRead, windowsError());
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return refused(Refusal::Why::Folder);
    }
    // Pipes and character devices (COM1, CON) are no files on a disk.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        return refused(Refusal::Why::NotRegularFile);
    }
    const qint64 size =
        (static_cast<qint64>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    if (size > maxSize) {
        return refused(Refusal::Why::TooLarge, {}, size);
    }
    return readUpTo(maxSize, [&file](char* buffer, qint64 size) -> std::expected<qint64, QString> {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, static_cast<DWORD>(size), &got, nullptr)) {
            return std::unexpected(windowsError());
        }
        return got;
    });
}

#endif

}  // namespace

std::expected<QByteArray, SmallFileRefusal> readSmallFile(const QString& path, qint64 maxSize) {
    expectOffWindowThread("Reading a file");
    return readNow(path, maxSize);
}

}  // namespace platform
